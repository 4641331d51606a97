#include "Game/Screen/FrontEndBoot.h"

SRsc* NoticeTex = nullptr;
SRsc* ZirelTex = nullptr;
SRsc* SignatureTex = nullptr;
SRsc* NowLoadingTex = nullptr;

// Constant-initialised: the rows hold only addresses and literals, so they are complete
// before any code runs.
constinit const SRscEntry NoticeRscList[2] = {{&NoticeTex, kRscTagImage, "\\Module\\Notice"}, {}};
constinit const SRscEntry ZirelRscList[2] = {{&ZirelTex, kRscTagImage, "\\Module\\logo_zirel"}, {}};
constinit const SRscEntry SignatureRscList[2] = {{&SignatureTex, kRscTagImage, "\\Module\\company"},
                                                 {}};
constinit const SRscEntry NowLoadingRscList[2] = {
    {&NowLoadingTex, kRscTagImage, "\\startup\\now_loading"}, {}};
