#include "Game/Core/DataError.h"

#include "Game/Core/ShellLinks.h"
#include "Vrek/Kernel/SDebug.h"

void ReportDataError(const char* file) {
    // The box's text names no file; this line (on stderr as every trace) does.
    DebugTrace("%s(%d) : %s : %s\n", __FILE__, __LINE__, "damaged game data", file ? file : "");
    Links<ShellLinks>().postDataError();
}
