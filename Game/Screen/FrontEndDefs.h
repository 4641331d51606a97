#pragma once
// The front-end screens' static resource lists and the handle slots that loading fills.
// Each list ends with its end row; a screen reads its slot only after the load queue is
// empty and while no later screen has set its group up again.
#include "Vrek/Resource/SRscMan.h"

// The boot screens: notice, publisher logo and signature load into group 1, the loading
// screen into group 0.
extern SRsc* NoticeTex;
extern SRsc* ZirelTex;
extern SRsc* SignatureTex;
extern SRsc* NowLoadingTex;
extern const SRscEntry NoticeRscList[2];
extern const SRscEntry ZirelRscList[2];
extern const SRscEntry SignatureRscList[2];
extern const SRscEntry NowLoadingRscList[2];

// The trial notice after the stage result, group 1.
extern SRsc* TaikenTex;
extern const SRscEntry TaikenRscList[2];
