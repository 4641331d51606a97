/*
 * Copies both state words through the packets' own getters and setters and returns the
 * destination, so a call can be used in an expression.
 */
#include "Vrek/Graphic/CopyStatePacket.h"

SGpObj_Blend* CopyStatePacket(SGpObj_Blend* dst, const SGpObj_Blend* src) {
    dst->SetMode(src->GetMode());
    dst->SetFactor(src->GetFactor());
    return dst;
}

SGpObj_AlphaTest* CopyStatePacket(SGpObj_AlphaTest* dst, const SGpObj_AlphaTest* src) {
    dst->SetFunction(src->GetFunction());
    dst->SetReference(src->GetReference());
    return dst;
}
