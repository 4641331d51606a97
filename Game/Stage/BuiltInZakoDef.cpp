/*
 * Copies the words into the object's own buffer and points the view at it, hence no copying.
 */
#include "Game/Stage/BuiltInZakoDef.h"

#include "Game/Stage/ZakoRsc.h"

BuiltInZakoDef::BuiltInZakoDef(const int32_t (&words)[ZakoDef::kWords]) {
    m_def.m_words = m_words;
    for (int32_t i = 0; i < ZakoDef::kWords; ++i)
        m_def.SetWord(i, words[i]);
    m_def.m_move = ZakoRsc::ZeroMove();
    m_def.m_fire = ZakoRsc::SilentFireList();
}
