#pragma once
// The boot screens' resource lists and the handle slots that loading fills: the notice,
// the publisher logo and the signature load into group 1, the loading screen into group 0.
// Each list ends with its end row; a screen reads its slot only after the load queue is
// empty and while no later screen has set its group up again.
#include "Vrek/Resource/SRscMan.h"

extern SRsc* NoticeTex;
extern SRsc* ZirelTex;
extern SRsc* SignatureTex;
extern SRsc* NowLoadingTex;
extern const SRscEntry NoticeRscList[2];
extern const SRscEntry ZirelRscList[2];
extern const SRscEntry SignatureRscList[2];
extern const SRscEntry NowLoadingRscList[2];
