/*
 * Turns environment variables into the options of an automated run, and those options into two
 * hooks around each frame. ReadHeadlessOptions checks the values first; InstallHeadlessRun then
 * loads the scripts, applies the global switches, opens the output files and gives the hooks to
 * the application. The hook before a frame sets the scripted keys and pad and notes the start
 * time; the one after it steps the sound, writes the logs and captures, and asks to quit at the
 * frame limit. The two share their state through shared pointers and the file-level input back
 * end.
 */
#include "App/HeadlessRun.h"

#include "App/GameApp.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/StateDigest.h"
#include "Platform/App/PlatDirect3D.h"
#include "Platform/App/PlatPng.h"
#include "Platform/App/PlatWindow.h"
#include "Platform/Gfx/PlatGlDeviceCapture.h"
#include "Platform/Input/PlatInput.h"
#include "Platform/Input/PlatInputFake.h"
#include "Sound/SoundFrameStep.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Input/SDinput.h"
#include "Vrek/Kernel/SRand.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Parses a whole unsigned decimal number; false for anything else.
bool ParseCount(const std::string& s, uint32_t* out) {
    // Nine digits give at most 999999999, which fits 32 bits, so the sum below cannot overflow.
    // Signs and spaces are refused, and the output keeps its old value on failure.
    if (s.empty() || s.size() > 9) return false;
    uint32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + uint32_t(c - '0');
    }
    *out = v;
    return true;
}

bool Flag(const char* value) {
    // Exactly "1" switches a flag on; "true", "01" and an unset variable all read as off, without
    // an error.
    return value && value[0] == '1' && value[1] == 0;
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The scripted back end: no joysticks, the keyboard reads the key state the script sets.
// It lives as long as the program, since the input layer is released at the very end.
plat::FakeInput g_scriptInput;

} // namespace

// Reads the variables through env when one is given, otherwise from the process environment. The
// options are reset first, and an empty variable counts as unset. The first bad value stops the
// reading with its reason in error, leaving the options filled up to that point.
bool ReadHeadlessOptions(HeadlessOptions* options, std::string* error, const EnvFn& env) {
    auto get = [&env](const char* name) -> const char* {
        return env ? env(name) : std::getenv(name);
    };
    *options = HeadlessOptions{};
    options->headless = Flag(get("VREK_HEADLESS"));
    options->noPacing = Flag(get("VREK_NO_PACING"));
    if (const char* v = get("VREK_FRAMES"); v && *v) {
        // Zero is refused here because InstallHeadlessRun takes a frame count of 0 as no limit.
        if (!ParseCount(v, &options->frames) || options->frames == 0) {
            *error = std::string("VREK_FRAMES is not a frame count: ") + v;
            return false;
        }
    }
    if (const char* v = get("VREK_INPUT_SCRIPT"); v && *v) options->inputScript = v;
    if (const char* v = get("VREK_CAPTURE"); v && *v) {
        std::stringstream list(v);
        std::string item;
        // Spaces and empty items are errors, so "10,,20" fails, while one trailing comma as in
        // "10,20," passes because no further item is read. Order and duplicates do not matter,
        // since the list is only searched.
        while (std::getline(list, item, ',')) {
            uint32_t frame = 0;
            if (!ParseCount(item, &frame) || frame == 0) {
                *error = std::string("VREK_CAPTURE is not a list of frame numbers: ") + v;
                return false;
            }
            options->captureFrames.push_back(frame);
        }
    }
    if (const char* v = get("VREK_CAPTURE_DIR"); v && *v) options->captureDir = v;
    options->nullDevice = Flag(get("VREK_NULL_DEVICE"));
    if (const char* v = get("VREK_SEED"); v && *v) {
        if (!ParseCount(v, &options->seed)) {
            *error = std::string("VREK_SEED is not a seed: ") + v;
            return false;
        }
        // A separate flag is needed because 0 is a valid seed.
        options->seeded = true;
    }
    if (const char* v = get("VREK_DIGEST"); v && *v) options->digestPath = v;
    if (const char* v = get("VREK_PAD_SCRIPT"); v && *v) options->padScript = v;
    options->drawCapturesOnly = Flag(get("VREK_DRAW_CAPTURES_ONLY"));
    if (const char* v = get("VREK_FRAME_TIMES"); v && *v) options->frameTimesPath = v;
    options->soundMix = Flag(get("VREK_SOUND_MIX"));
    if (const char* v = get("VREK_SOUND_STATES"); v && *v) options->soundStatesPath = v;
    if (const char* v = get("VREK_GL_TRIANGLES"); v && *v) {
        if (!plat::ParseGlTrianglesSetting(v, &options->glTrianglesFrame,
                                           &options->glTrianglesPath)) {
            *error = std::string("VREK_GL_TRIANGLES is not frame:path: ") + v;
            return false;
        }
    }
    if (const char* v = get("VREK_DEBUG_MENU"); v && *v) {
        // Stricter than the plain flags: anything but 0 or 1 stops the run instead of reading as
        // off.
        if (std::string(v) != "0" && std::string(v) != "1") {
            *error = std::string("VREK_DEBUG_MENU is not 0 or 1: ") + v;
            return false;
        }
        options->debugMenu = v[0] == '1';
    }
    return true;
}

uint8_t KeyCodeOf(const std::string& token) {
    if (token.empty()) return 0;
    if (std::isdigit(static_cast<unsigned char>(token[0]))) {
        char* end = nullptr;
        // Base 0 accepts decimal, hexadecimal and octal, so "0x1C" gives 28 and "010" gives 8. A
        // token starting with a digit is always taken as a code: "1" means code 1, while the key
        // named 1 has to be looked up as "DIK_1". Trailing characters and values outside 1 to 255
        // give 0.
        const unsigned long v = std::strtoul(token.c_str(), &end, 0);
        return (*end == 0 && v > 0 && v < 256) ? uint8_t(v) : 0;
    }
    std::string name = Upper(token);
    // The prefix and the letter case are optional, so "space" is searched as "DIK_SPACE". The scan
    // goes upwards, so the lowest code wins if two share a name.
    if (name.rfind("DIK_", 0) != 0) name = "DIK_" + name;
    for (int32_t code = 1; code < 256; ++code) {
        const DinputKey& key = DinputGetKey(uint8_t(code));
        if (key.name && name == key.name) return uint8_t(code);
    }
    return 0;
}

namespace {

// A pad script's input number of a name: 1 to 4 the stick, 5 to 16 the buttons; 0 for none.
uint8_t PadInputOf(const std::string& token) {
    const std::string name = Upper(token);
    const char* kStick[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    for (uint8_t i = 0; i < 4; ++i)
        if (name == kStick[i]) return uint8_t(i + 1);
    uint32_t button = 0;
    // "b1" gives 5 and "B12" gives 16; "B0" and "B13" name no button and give 0.
    if (name.size() > 1 && name[0] == 'B' && ParseCount(name.substr(1), &button) && button >= 1 &&
        button <= 12)
        return uint8_t(4 + button);
    return 0;
}

// Reads one entry per line: a frame number, then the inputs held from that frame on, as in "120
// left space # note". The codeOf function turns a name into its number and returns 0 for an
// unknown one, which lets keyboard and pad scripts share this parser. On failure the entries read
// before the bad line remain in the list.
bool ParseScript(const std::string& text, std::vector<InputScriptEntry>* entries,
                 std::string* error, uint8_t (*codeOf)(const std::string&)) {
    entries->clear();
    std::stringstream lines(text);
    std::string line;
    int32_t lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::stringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        InputScriptEntry entry{};
        if (!ParseCount(word, &entry.frame)) {
            *error = "line " + std::to_string(lineNo) + ": not a frame number: " + word;
            return false;
        }
        // KeysAtFrame stops at the first later entry, so the frames must not decrease. Equal
        // frames are allowed, and the last of them takes effect.
        if (!entries->empty() && entry.frame < entries->back().frame) {
            *error = "line " + std::to_string(lineNo) + ": frames go backwards";
            return false;
        }
        while (words >> word) {
            const uint8_t code = codeOf(word);
            if (!code) {
                *error = "line " + std::to_string(lineNo) + ": no such key: " + word;
                return false;
            }
            entry.keys.push_back(code);
        }
        // A line with a frame number and no names is kept too, since that is how a script releases
        // everything.
        entries->push_back(std::move(entry));
    }
    return true;
}

// Reads a script file into entries; false with the reason.
bool ReadScript(const std::string& path, std::vector<InputScriptEntry>* entries, std::string* error,
                uint8_t (*codeOf)(const std::string&)) {
    // Binary mode can leave a carriage return at the end of a line, but the word reader skips it
    // as white space. An empty file gives no entries and still succeeds.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "the input script cannot be read: " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    if (!ParseScript(text.str(), entries, &why, codeOf)) {
        *error = path + ": " + why;
        return false;
    }
    return true;
}

// The scripted joystick's state from the pad inputs held.
void SetPadState(plat::FakeJoystick& pad, const std::vector<uint8_t>& held) {
    // Starting from a fresh joystick's state puts every released input back to rest. If opposite
    // directions are held together, the one listed later wins.
    pad.state = plat::FakeJoystick().state;
    for (uint8_t input : held) {
        if (input == 1) pad.state.lY = 0;
        if (input == 2) pad.state.lY = 0xFFFF;
        if (input == 3) pad.state.lX = 0;
        if (input == 4) pad.state.lX = 0xFFFF;
        // Inputs 5 to 16 map to buttons 0 to 11, and 0x80 is the bit DirectInput uses for a
        // pressed button.
        if (input >= 5) pad.state.rgbButtons[input - 5] = 0x80;
    }
}

// Opens a run's output file when a path is given; false with the reason when it cannot be.
bool OpenOutput(const std::string& path, const char* what, std::shared_ptr<std::FILE>* out,
                std::string* error) {
    // No path is a success that leaves the pointer null, which the caller then tests to see
    // whether the output is wanted.
    if (path.empty()) return true;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = std::string("the ") + what + " file cannot be written: " + path;
        return false;
    }
    // The file is closed when the last hook or local that holds it goes away.
    out->reset(file, [](std::FILE* f) { std::fclose(f); });
    return true;
}

} // namespace

bool ParseInputScript(const std::string& text, std::vector<InputScriptEntry>* entries,
                      std::string* error) {
    return ParseScript(text, entries, error, KeyCodeOf);
}

bool ParsePadScript(const std::string& text, std::vector<InputScriptEntry>* entries,
                    std::string* error) {
    return ParseScript(text, entries, error, PadInputOf);
}

// Finds the last entry at or before the frame. With entries at 10 and 20, frame 15 gets the inputs
// of 10, and frame 5 gets an empty list. The result refers into the entries, so they must outlive
// its use.
const std::vector<uint8_t>& KeysAtFrame(const std::vector<InputScriptEntry>& entries,
                                        uint32_t frame) {
    static const std::vector<uint8_t> kNone;
    const std::vector<uint8_t>* held = &kNone;
    for (const InputScriptEntry& e : entries) {
        if (e.frame > frame) break;
        held = &e.keys;
    }
    return *held;
}

std::string DigestLine(uint32_t frame, uint32_t word, const std::string& tally) {
    // The longest head is 10 digits, a space, 8 hex digits, a space and the terminator, 21 bytes
    // in all. Frame 7 with word 0x1f starts its line as "7 0000001f ".
    char head[32];
    std::snprintf(head, sizeof head, "%u %08x ", frame, word);
    return head + tally + "\n";
}

std::string CaptureFileName(const std::string& dir, uint32_t frame) {
    char name[32];
    // Zero padding keeps the files in frame order when sorted by name, up to frame 999999; larger
    // numbers simply get wider.
    std::snprintf(name, sizeof name, "frame-%06u.png", frame);
    return dir + "/" + name;
}

// Returns false with a reason when a script or an output file cannot be opened or a script is
// malformed. Global switches are set along the way and are not undone by a later failure. The
// application is captured by reference, so it must outlive the hooks.
bool InstallHeadlessRun(GameApp& app, const HeadlessOptions& options, std::string* error) {
    std::vector<InputScriptEntry> script, padScript;
    const bool scripted = !options.inputScript.empty() || !options.padScript.empty();
    if (!options.inputScript.empty() && !ReadScript(options.inputScript, &script, error, KeyCodeOf))
        return false;
    if (!options.padScript.empty()) {
        if (!ReadScript(options.padScript, &padScript, error, PadInputOf)) return false;
        // The joystick exists only once a pad script has been read; the hook below uses the list
        // being non-empty as its sign to drive the pad.
        g_scriptInput.joysticks.resize(1);
        plat::FakeJoystick& pad = g_scriptInput.joysticks[0];
        std::memcpy(pad.guid.bytes, kScriptPadGuid, 16);
        pad.name = "Scripted Pad";
    }
    if (scripted) {
        // The back end goes in for either kind of script, so with a pad script alone the keyboard
        // is scripted too and no key is ever held.
        plat::SetInputBackend(&g_scriptInput);
        plat::SetKeyboardFromEvents(false);
    }
    if (options.headless) {
        plat::SetMessageBoxHeadless(true);
        app.SetHiddenWindow(true);
    }
    if (options.noPacing) GpSetPacing(false);
    // Frames faster than real time would leave a real-time sound clock behind: a voice
    // would last a number of frames that depends on the machine. The sound is stepped by
    // one frame's worth at the end of each frame instead.
    const bool stepSound = options.headless && options.noPacing;
    if (stepSound) SoundSetFrameStepped(true, options.soundMix);
    if (options.nullDevice) plat::SetNullDevice(true);
    if (options.glTrianglesFrame)
        plat::SetGlFrameCaptureFile(options.glTrianglesFrame, options.glTrianglesPath);
    if (options.seeded) {
        Srand(options.seed);
        SetAreaSeed(options.seed);
    }
    std::shared_ptr<std::FILE> digest, times, sound;
    if (!OpenOutput(options.digestPath, "digest", &digest, error) ||
        !OpenOutput(options.frameTimesPath, "frame-times", &times, error) ||
        !OpenOutput(options.soundStatesPath, "sound-states", &sound, error))
        return false;
    // With nothing to do per frame, the application's hooks are left as they were.
    if (!scripted && options.frames == 0 && options.captureFrames.empty() && !digest && !times &&
        !sound && !stepSound)
        return true;
    // When the frame began, for the frame-times file.
    auto frameStart = std::make_shared<std::chrono::steady_clock::time_point>();

    const std::vector<uint32_t> captures = options.captureFrames;
    GameApp::FrameHook before;
    if (scripted || options.drawCapturesOnly || times) {
        const bool skip = options.drawCapturesOnly;
        // The scripts are copied into the hook because the locals end with this function, while
        // frameStart is shared so that the other hook can read the time set here.
        before = [script, padScript, scripted, skip, captures, frameStart, &app](uint32_t frame) {
            if (scripted) {
                // Keys are cleared and pressed anew each frame, so a key missing from the current
                // entry is released.
                plat::InputClearKeys();
                for (uint8_t key : KeysAtFrame(script, frame))
                    plat::InputSetKey(key, true);
            }
            if (!g_scriptInput.joysticks.empty())
                SetPadState(g_scriptInput.joysticks[0], KeysAtFrame(padScript, frame));
            plat::Device* device = app.GetDevice();
            // The choice is made again for each frame: with 60 as the one capture, frames 59 and
            // 61 skip rasterizing and 60 is drawn. The start time is taken after this, which keeps
            // the script work out of the measured duration.
            if (skip && device)
                device->SetRasterSkipped(std::find(captures.begin(), captures.end(), frame) ==
                                         captures.end());
            *frameStart = std::chrono::steady_clock::now();
        };
    }
    const std::string dir = options.captureDir;
    const uint32_t limit = options.frames;
    // Holds the device's vertex total at the previous frame, so that the log can give a
    // difference: a total going from 1000 to 1200 is written as 200.
    auto vertices = std::make_shared<uint64_t>(0);
    GameApp::FrameHook after = [captures, dir, limit, digest, times, sound, frameStart, vertices,
                                stepSound, &app](uint32_t frame) {
        // The sound is stepped first, so the state line below describes the sound after this
        // frame.
        if (stepSound) SoundStepFrame();
        if (sound) {
            const std::string line = std::to_string(frame) + " " + SoundStateLine() + "\n";
            std::fwrite(line.data(), 1, line.size(), sound.get());
        }
        if (times) {
            // The end is read after the sound step and its log line, so both count towards the
            // frame, while the digest and the captures below do not. Durations are cut to whole
            // microseconds.
            const auto end = std::chrono::steady_clock::now();
            const auto us = [](auto d) {
                return static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(d).count());
            };
            const plat::Device* device = app.GetDevice();
            const uint64_t drawn = device ? device->DrawnVertices() : 0;
            std::fprintf(times.get(), "%u %lld %llu %lld\n", frame, us(end - *frameStart),
                         static_cast<unsigned long long>(drawn - *vertices),
                         us(end.time_since_epoch()));
            *vertices = drawn;
        }
        if (digest) {
            StateDigest& state = GetStateDigest();
            const uint32_t word = state.Compute();
            const std::string line = DigestLine(frame, word, state.Tally());
            std::fwrite(line.data(), 1, line.size(), digest.get());
            // Flushing each line keeps the digests of finished frames on disk even if the program
            // dies in a later one.
            std::fflush(digest.get());
        }
        if (std::find(captures.begin(), captures.end(), frame) != captures.end()) {
            std::vector<uint32_t> pixels;
            uint32_t w = 0, h = 0;
            plat::Device* device = app.GetDevice();
            const std::string file = CaptureFileName(dir, frame);
            if (device) device->GetBackBufferSize(&w, &h);
            // A missing device, a failed read and a failed write are all reported the same way,
            // and the run goes on.
            if (!device || !device->ReadBackBuffer(&pixels) || !plat::WritePng(file, w, h, pixels))
                std::fprintf(stderr, "frame %u could not be written to %s\n", frame, file.c_str());
        }
        // The limit is tested last, so the final frame still gets its log lines and capture. A
        // limit of 0 never asks to quit.
        if (limit && frame >= limit) app.RequestQuit();
    };
    app.SetFrameHooks(std::move(before), std::move(after));
    return true;
}
