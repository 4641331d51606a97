/*
 * Keeps a level and an optional fade for each music channel and turns them into volumes for the
 * streaming layer. Starting a fade only records its ends, length and mode; HandleMain then
 * advances every active fade by one step per call and sends out the result. Levels are stored
 * without the player's volume setting, which is added on the way out, so a changed setting does
 * not disturb them. The game's state comes through a registered callback, and many of the calls do
 * nothing while that state blocks them.
 */
#include "Sound/BgmMan.h"

#include "Platform/Sound/PlatSound.h"
#include "Sound/BgmChannel.h"
#include "Sound/SoundFrameStep.h"

#include <atomic>

namespace {

// The position in this table is the track number, so entries must keep their order.
const char* const kTrackFiles[kBgmTracks] = {
    "Data\\Root\\Bgm\\start.ogg",     "Data\\Root\\Bgm\\start2.ogg",
    "Data\\Root\\Bgm\\st1_01.ogg",    "Data\\Root\\Bgm\\st1_02.ogg",
    "Data\\Root\\Bgm\\st1boss.ogg",   "Data\\Root\\Bgm\\st2_01.ogg",
    "Data\\Root\\Bgm\\st2_02.ogg",    "Data\\Root\\Bgm\\st2boss.ogg",
    "Data\\Root\\Bgm\\st3_01.ogg",    "Data\\Root\\Bgm\\st3_02.ogg",
    "Data\\Root\\Bgm\\st3boss.ogg",   "Data\\Root\\Bgm\\st4_01.ogg",
    "Data\\Root\\Bgm\\st4_02.ogg",    "Data\\Root\\Bgm\\st4boss.ogg",
    "Data\\Root\\Bgm\\st5.ogg",       "Data\\Root\\Bgm\\st5boss1.ogg",
    "Data\\Root\\Bgm\\st5boss2.ogg",  "Data\\Root\\Bgm\\mid_boss.ogg",
    "Data\\Root\\Bgm\\gameover.ogg",  "Data\\Root\\Bgm\\name.ogg",
    "Data\\Root\\Bgm\\ending.ogg",    "Data\\Root\\Bgm\\staff.ogg",
    "Data\\Root\\Bgm\\demo.ogg",      "Data\\Root\\Bgm\\mixst1_01.ogg",
    "Data\\Root\\Bgm\\mixst1_02.ogg", "Data\\Root\\Bgm\\mixst2_01.ogg",
    "Data\\Root\\Bgm\\mixst2_02.ogg", "Data\\Root\\Bgm\\mixst3_01.ogg",
    "Data\\Root\\Bgm\\mixst3_02.ogg", "Data\\Root\\Bgm\\mixst4_01.ogg",
    "Data\\Root\\Bgm\\mixst4_02.ogg", "Data\\Root\\Bgm\\mixst5.ogg",
};

std::atomic<BgmGameViewFn> g_view{nullptr};

// With no callback registered, the default values of BgmGameView apply.
BgmGameView View() {
    BgmGameViewFn fn = g_view.load();
    return fn ? fn() : BgmGameView{};
}

bool ValidChannel(int32_t channel) {
    return channel >= 0 && channel < kBgmChannels;
}

// Lerp in single precision, truncated toward zero.
int32_t LerpLevel(float a, float b, float t) {
    // From -1000 to 0 at a third of the way this gives -666.67, cut to -666. At t = 1 it yields
    // the end level exactly, which the stop test in HandleMain needs.
    return static_cast<int32_t>(a + (b - a) * t);
}

// The pause between silencing channels and stopping them, so that the silence is heard
// before the buffers stop.
constexpr uint32_t kSilenceSettleMs = 15;

} // namespace

const char* BgmTrackFile(int32_t track) {
    return track >= 0 && track < kBgmTracks ? kTrackFiles[track] : nullptr;
}

void BgmSetGameView(BgmGameViewFn fn) {
    g_view.store(fn);
}

int32_t BgmEffectiveLevel(int32_t level, int32_t bgmVolume) {
    // Needs its own case, because the formula below stays audible near zero: a setting of 1 lowers
    // the level by only 1980.
    if (bgmVolume <= 0) return plat::DSBVOLUME_MIN;
    // A setting of 100 changes nothing and 50 gives -0.5 x 10000 x 0.2 = -1000, so level -500
    // becomes -1500. The sum may fall below the minimum; the streaming layer clamps it.
    const double offset = (bgmVolume / 100.0 - 1.0) * 100.0 * 100.0 * double(0.2f);
    return static_cast<int32_t>(static_cast<float>(level + offset));
}

int32_t BgmPan(int32_t soundBalance) {
    // A balance of 100 gives 3000, so the full setting moves the sound only part of the way to one
    // side.
    return static_cast<int32_t>(soundBalance * 3000.0 / 100);
}

// True means blocked: the methods that test this return without touching the channel.
bool BgmMan::Guarded() {
    BgmGameView v = View();
    return v.playMode == 0 && v.demoSound == 0;
}

int32_t BgmMan::Eff(int32_t level) const {
    return BgmEffectiveLevel(level, View().bgmVolume);
}

void BgmMan::HandleInit(int32_t) {
    SoundInit(); // a failed start leaves the channels disabled; the game goes on
    for (int32_t c = 0; c < kBgmChannels; ++c) {
        from[c] = to[c] = current[c] = plat::DSBVOLUME_MIN;
        mode[c] = FADE_NONE;
        length[c] = 0;
        counter[c] = 0;
    }
    protectedMask = 0;
    SetResult(0);
}

void BgmMan::HandleDispose(int32_t) {
    SoundShutdown();
}

void BgmMan::HandleMain(int32_t) {
    const BgmGameView v = View();
    // The counters stand still meanwhile, so a fade picks up where it was left.
    if (v.paused || v.timeStopped) return;
    for (int32_t c = 0; c < kBgmChannels; ++c) {
        if (mode[c] == FADE_NONE) continue;
        // No caller starts a fade of length 0; it takes its end level at once.
        const float t = length[c] > 0 ? static_cast<float>(counter[c]) / length[c] : 1.0f;
        // The plain level, without the player's setting, is what a later fade starts from.
        current[c] = LerpLevel(float(from[c]), float(to[c]), t);
        // Only the audible end of a fade in or out is shifted by the player's setting; the other
        // end is used as given. At setting 50, a fade in from -10000 to 0 is halfway at (-10000 -
        // 1000) / 2 = -5500, while the stored level is -5000.
        int32_t volume;
        if (v.bgmVolume <= 0)
            volume = plat::DSBVOLUME_MIN;
        else if (mode[c] == FADE_IN)
            volume = LerpLevel(float(from[c]), float(Eff(to[c])), t);
        else if (mode[c] == FADE_OUT)
            volume = LerpLevel(float(Eff(from[c])), float(to[c]), t);
        else
            volume = Eff(current[c]);
        StreamSetVolume(c, volume);
        // The counter runs from 0 to the length inclusive, so a fade of length 2 takes three
        // calls, with t at 0, 0.5 and 1.
        if (counter[c] >= length[c]) {
            // Only a fade out that reaches the minimum stops the stream; one that ends at a higher
            // level leaves it playing.
            const bool stop = mode[c] == FADE_OUT && current[c] == plat::DSBVOLUME_MIN;
            mode[c] = FADE_NONE;
            if (stop) StreamStop(c);
        }
        ++counter[c];
    }
}

// Also returns 0 when blocked or when the track number is unknown, in which case the channel keeps
// what it had.
int32_t BgmMan::OpenTrack(int32_t channel, int32_t track, int32_t loop) {
    if (Guarded()) return 0;
    const char* file = BgmTrackFile(track);
    return file ? StreamOpen(channel, file, loop, 0, 0, 0) : 0;
}

void BgmMan::Play(int32_t channel, int32_t level, int32_t loop) {
    if (Guarded() || !ValidChannel(channel)) return;
    StreamPlay(channel, loop, Eff(level), BgmPan(View().soundBalance));
    // Stores the level as asked, not the shifted volume, and ends any fade still running on the
    // channel.
    current[channel] = level;
    mode[channel] = FADE_NONE;
}

void BgmMan::Stop(int32_t channel) {
    if (Guarded() || !ValidChannel(channel)) return;
    // A playing channel is faded over three HandleMain calls, the last of which stops it, so the
    // stream is still running when this returns. Otherwise only a leftover fade is cancelled.
    if (StreamIsPlaying(channel))
        FadeOut(channel, 2, plat::DSBVOLUME_MIN);
    else
        mode[channel] = FADE_NONE;
}

void BgmMan::StartFade(int32_t channel, int32_t frames, int32_t fadeFrom, int32_t fadeTo,
                       int32_t fadeMode) {
    from[channel] = fadeFrom;
    to[channel] = fadeTo;
    mode[channel] = fadeMode;
    length[channel] = frames;
    counter[channel] = 0;
}

void BgmMan::FadeIn(int32_t channel, int32_t frames, int32_t fadeFrom, int32_t fadeTo) {
    if (Guarded() || !ValidChannel(channel)) return;
    StartFade(channel, frames, fadeFrom, fadeTo, FADE_IN);
    current[channel] = fadeFrom;
    // Applies the start level at once instead of leaving the old volume until the next HandleMain.
    StreamSetVolume(channel, Eff(fadeFrom));
}

void BgmMan::FadePlay(int32_t channel, int32_t frames, int32_t fadeFrom, int32_t fadeTo,
                      int32_t loop, int32_t fadeMode) {
    if (Guarded() || !ValidChannel(channel)) return;
    StartFade(channel, frames, fadeFrom, fadeTo, fadeMode);
    current[channel] = fadeFrom;
    // The channel must already hold an opened track, as nothing is opened here.
    StreamPlay(channel, loop, Eff(fadeFrom), BgmPan(View().soundBalance));
}

void BgmMan::FadeInPlay(int32_t channel, int32_t frames, int32_t fadeFrom, int32_t fadeTo,
                        int32_t loop) {
    FadePlay(channel, frames, fadeFrom, fadeTo, loop, FADE_IN);
}

void BgmMan::FadeToPlay(int32_t channel, int32_t frames, int32_t fadeFrom, int32_t fadeTo,
                        int32_t loop) {
    FadePlay(channel, frames, fadeFrom, fadeTo, loop, FADE_TO);
}

void BgmMan::FadeOut(int32_t channel, int32_t frames, int32_t fadeTo) {
    if (Guarded() || !ValidChannel(channel)) return;
    // State 0 covers both a stopped and an empty channel.
    if (StreamGetState(channel) == 0) return;
    // Starting from the current level lets this take over from a running fade without a jump.
    StartFade(channel, frames, current[channel], fadeTo, FADE_OUT);
    StreamSetVolume(channel, Eff(current[channel]));
}

// Returns the level held before the call, so a caller can fade back to it later; when blocked it
// returns that level and starts nothing.
int32_t BgmMan::FadeTo(int32_t channel, int32_t frames, int32_t fadeTo) {
    if (!ValidChannel(channel)) return 0;
    const int32_t previous = current[channel];
    if (!Guarded()) StartFade(channel, frames, current[channel], fadeTo, FADE_TO);
    return previous;
}

void BgmMan::SetVolume(int32_t channel, int32_t level) {
    if (!ValidChannel(channel)) return;
    // The level is kept only if a buffer accepted it. A fade in progress is not cancelled and sets
    // both again on its next step.
    if (StreamSetVolume(channel, Eff(level))) current[channel] = level;
}

int32_t BgmMan::GetVolume(int32_t channel) const {
    return ValidChannel(channel) ? current[channel] : 0;
}

void BgmMan::StopOthers(uint32_t mask) {
    if (Guarded()) return;
    // Bit c stands for channel c: a mask of 3 keeps channels 0 and 1, and protected channels are
    // kept in addition.
    const uint32_t keep = mask | protectedMask;
    for (int32_t c = 0; c < kBgmChannels; ++c)
        if (!(keep & (1u << c))) StreamSetVolumeTemp(c, plat::DSBVOLUME_MIN);
    // All channels are silenced before this, so a single wait covers them together.
    SoundSettleWait(kSilenceSettleMs);
    for (int32_t c = 0; c < kBgmChannels; ++c)
        if (!(keep & (1u << c))) StreamStop(c);
}

void BgmMan::StopAll() {
    if (Guarded()) return;
    for (int32_t c = 0; c < kBgmChannels; ++c)
        StreamStop(c);
}

void BgmMan::SilenceAll() {
    // The temporary call leaves the stored levels alone, so they still hold what was last asked
    // for.
    for (int32_t c = 0; c < kBgmChannels; ++c)
        StreamSetVolumeTemp(c, plat::DSBVOLUME_MIN);
}

void BgmMan::SilenceAndStopAll() {
    SilenceAll();
    SoundSettleWait(kSilenceSettleMs);
    StopAll();
}

void BgmMan::PauseAll() {
    for (int32_t c = 0; c < kBgmChannels; ++c)
        StreamPause(c);
}

void BgmMan::SilenceAndPauseAll() {
    SilenceAll();
    SoundSettleWait(kSilenceSettleMs);
    PauseAll();
}

void BgmMan::ResumeAll() {
    // The streaming layer passes over channels that are not paused, so stopped ones stay stopped.
    StreamResume(kStreamAllChannels);
}

void BgmMan::Pause(int32_t channel) {
    if (ValidChannel(channel)) StreamPause(channel);
}

void BgmMan::Resume(int32_t channel) {
    if (ValidChannel(channel)) StreamResume(channel);
}

bool BgmMan::IsPlaying(int32_t channel) const {
    // Needs no range check, because the streaming layer treats an invalid number as an empty
    // channel.
    return StreamIsPlaying(channel) != 0;
}

void BgmMan::SetTrackVolume(int32_t track, int32_t level) {
    if (track >= 0 && track < kBgmTrackVolumes) trackVolume[track] = level;
}

int32_t BgmMan::GetTrackVolume(int32_t track) const {
    return track >= 0 && track < kBgmTrackVolumes ? trackVolume[track] : 0;
}

void BgmMan::SetFadeMode(int32_t channel, int32_t fadeMode) {
    // Changes the mode alone: FADE_NONE freezes a fade at the level it has reached, while another
    // mode goes on with the ends, length and counter last recorded.
    if (ValidChannel(channel)) mode[channel] = fadeMode;
}

int32_t BgmMan::GetFadeMode(int32_t channel) const {
    return ValidChannel(channel) ? mode[channel] : FADE_NONE;
}
