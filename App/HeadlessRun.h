#pragma once
// Test and CI runs without a player, set by environment variables (the program has no
// command line): no pacing, message boxes answered on stderr, a fixed number of frames,
// keys held from a script, chosen frames written as PNG files, the null device, a start
// seed, a state digest a frame, the way into the debug menu, and for comparisons the frame-
// stepped sound mixed as if heard and a line of the sound's answers a frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameApp;

struct HeadlessOptions {
    bool headless = false;   // VREK_HEADLESS=1: hidden window, boxes on stderr
    bool noPacing = false;   // VREK_NO_PACING=1 (headless: the sound is stepped by frames)
    uint32_t frames = 0;     // VREK_FRAMES=N: quit after N rendered frames (0: no limit)
    std::string inputScript; // VREK_INPUT_SCRIPT=path
    std::vector<uint32_t> captureFrames; // VREK_CAPTURE=frame[,frame...]
    std::string captureDir = ".";        // VREK_CAPTURE_DIR=dir
    bool nullDevice = false;             // VREK_NULL_DEVICE=1: draw calls taken, no pixels
    bool seeded = false;                 // VREK_SEED=N: the random generator starts at N
    uint32_t seed = 0;
    std::string digestPath;        // VREK_DIGEST=path: "frame digest tally" a line, every frame
    bool debugMenu = false;        // VREK_DEBUG_MENU=1: the first title opens the debug menu
    std::string padScript;         // VREK_PAD_SCRIPT=path: a scripted joystick beside the keyboard
    bool drawCapturesOnly = false; // VREK_DRAW_CAPTURES_ONLY=1: other frames not rasterised
    std::string frameTimesPath;    // VREK_FRAME_TIMES=path: "frame microseconds vertices clock"
    uint32_t glTrianglesFrame = 0; // VREK_GL_TRIANGLES=N:path: frame N's triangles to path
    std::string glTrianglesPath;
    bool soundMix = false;       // VREK_SOUND_MIX=1: the stepped sound mixed and decoded
    std::string soundStatesPath; // VREK_SOUND_STATES=path: "frame sound-state" a line
};

// The instance GUID of the scripted joystick, for a settings file that assigns it.
inline constexpr uint8_t kScriptPadGuid[16] = {'V', 'R', 'E', 'K', 'p', 'a', 'd', '2',
                                               0,   0,   0,   0,   0,   0,   0,   1};

// Reads the variables through getenv (replaceable for tests); false with a reason when a
// value is malformed.
using EnvFn = std::function<const char*(const char* name)>;
bool ReadHeadlessOptions(HeadlessOptions* options, std::string* error, const EnvFn& env = {});

// One script line: from this frame on, these key codes are held (until the next line).
struct InputScriptEntry {
    uint32_t frame;
    std::vector<uint8_t> keys;
};
// Lines "frame key key ..." with keys as DirectInput names ("DIK_Z" or "Z") or codes
// (decimal or 0x hex); '#' starts a comment; frames must not decrease. False with the
// line and the reason on the first bad line.
bool ParseInputScript(const std::string& text, std::vector<InputScriptEntry>* entries,
                      std::string* error);
// The keys held at a frame (empty before the first line).
const std::vector<uint8_t>& KeysAtFrame(const std::vector<InputScriptEntry>& entries,
                                        uint32_t frame);
// A key's code from its name or number; 0 when it names no key.
uint8_t KeyCodeOf(const std::string& token);
// A scripted joystick's script: the same lines with UP, DOWN, LEFT and RIGHT (the stick)
// and B1 to B12 (its buttons) for keys, coded as the pad input numbers of the key-setting
// tables (1 to 4 the stick, 5 on the buttons).
bool ParsePadScript(const std::string& text, std::vector<InputScriptEntry>* entries,
                    std::string* error);

// The digest file's line of a frame: "frame word tally" (the word as 8 hex digits).
std::string DigestLine(uint32_t frame, uint32_t word, const std::string& tally);

// The capture file of a frame: dir/frame-NNNNNN.png.
std::string CaptureFileName(const std::string& dir, uint32_t frame);

// Puts the options in force on the application before its window exists; false with a
// reason when the script cannot be read or the digest file cannot be written.
bool InstallHeadlessRun(GameApp& app, const HeadlessOptions& options, std::string* error);
