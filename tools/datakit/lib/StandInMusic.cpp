/*
 * Turns a number into a short synthetic tune and stores it as an Ogg Vorbis file.
 * WriteStandInMusic walks the track names and then the voice names, gets samples from
 * StandInMusicPcm or StandInVoicePcm, passes them to EncodeOggVorbis and writes the resulting
 * bytes. Both sample functions only choose parameters for Melody, which does the synthesis. A
 * name's position in its list fixes its seed, pitch and stream serial, so reordering the names
 * changes what the files sound like.
 */
#include "tools/datakit/lib/StandInMusic.h"

#include "tools/datakit/lib/KitFile.h"
#include "tools/datakit/lib/KitHash.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace datakit {

const char* const kStandInMusicTracks[32] = {
    "start",     "start2",    "st1_01",    "st1_02",    "st1boss",   "st2_01",    "st2_02",
    "st2boss",   "st3_01",    "st3_02",    "st3boss",   "st4_01",    "st4_02",    "st4boss",
    "st5",       "st5boss1",  "st5boss2",  "mid_boss",  "gameover",  "name",      "ending",
    "staff",     "demo",      "mixst1_01", "mixst1_02", "mixst2_01", "mixst2_02", "mixst3_01",
    "mixst3_02", "mixst4_01", "mixst4_02", "mixst5",
};

const char* const kStandInVoiceNames[3] = {"vago1201", "vago2107", "vapl1101"};

namespace {

constexpr double kPi = 3.14159265358979323846;

// The page points into memory owned by the ogg stream and is valid only until the next call on
// that stream, so its bytes are copied out at once.
void AppendPage(const ogg_page& page, std::vector<uint8_t>* out) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

// Notes of a pentatonic scale from the id's own tonic; each note decays to silence before
// the next, and the piece ends on a rest.
std::vector<int16_t> Melody(uint32_t seed, double seconds, double tonic, double noteSeconds,
                            double brightness) {
    static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const size_t frames = static_cast<size_t>(seconds * kMusicRate);
    const size_t noteFrames = static_cast<size_t>(noteSeconds * kMusicRate);
    // Six seconds of 0.125 second notes are 264600 frames at 5512 per note, hence 48 notes; the
    // loop plays 47 and the zeroed tail is the rest. A note must last at least one frame, as its
    // length is the divisor here.
    const size_t notes = std::max<size_t>(1, frames / noteFrames);
    std::vector<int16_t> pcm(frames * 2, 0);
    for (size_t n = 0; n + 1 < notes; ++n) {
        const uint32_t h = KitHash(seed, static_cast<uint32_t>(n));
        const double freq = tonic * std::pow(2.0, kScale[h % 8] / 12.0);
        const double pan = ((h >> 8) % 5) / 4.0; // 0 left .. 1 right
        for (size_t i = 0; i < noteFrames; ++i) {
            const double t = double(i) / kMusicRate;
            // The exponential alone would end near 0.018; the linear factor brings it to zero, so
            // notes join without a click.
            const double env = std::exp(-4.0 * t / noteSeconds) * (1.0 - double(i) / noteFrames);
            const double s =
                (std::sin(2 * kPi * freq * t) + brightness * std::sin(4 * kPi * freq * t)) * env *
                0.35;
            const size_t f = n * noteFrames + i;
            // The sample stays within (1 + brightness) * 0.35, which is 0.56 for the brightest
            // caller, so it fits 16 bits. Pan 0 gives gains of 1 and 0.5, pan 1 the reverse.
            pcm[2 * f] = static_cast<int16_t>(std::lrint(s * (1.0 - 0.5 * pan) * 32767));
            pcm[2 * f + 1] = static_cast<int16_t>(std::lrint(s * (0.5 + 0.5 * pan) * 32767));
        }
    }
    return pcm;
}

} // namespace

bool EncodeOggVorbis(const int16_t* pcm, size_t frames, int channels, int rate, int serial,
                     std::vector<uint8_t>* out) {
    // Callers may reuse one buffer for many files; a refused format leaves it empty.
    out->clear();
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.1f) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    // Flushing ends the header pages here, because Vorbis audio has to start on a fresh page.
    while (ogg_stream_flush(&os, &page))
        AppendPage(page, out);
    constexpr size_t kChunk = 4096;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        const size_t n = std::min(kChunk, frames - done);
        // Writing zero samples tells the encoder that the input has ended. It then marks its last
        // packet, whose page carries the end flag that stops the outer loop.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = pcm[(done + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    AppendPage(page, out);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // The vorbis_info goes last because the encoder state still refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

std::vector<int16_t> StandInMusicPcm(int id, double seconds) {
    // Tonic a semitone higher per id over two octaves, notes from an eighth to a quarter
    // second, and more overtone for the stage and boss tracks.
    const double tonic = 220.0 * std::pow(2.0, (id % 24) / 12.0);
    const double note = 0.125 * (1 + id % 2);
    // Ids 24 to 31 repeat the tonic, note length and brightness of ids 0 to 7, so the seed alone
    // tells those pairs apart.
    return Melody(0x4D000000u + uint32_t(id), seconds, tonic, note, 0.15 * (id % 4));
}

std::vector<int16_t> StandInVoicePcm(int n, double seconds) {
    // Narration: a low, quick and bright line, unlike the music.
    return Melody(0x56000000u + uint32_t(n), seconds, 130.0 + 10.0 * (n % 16), 0.09, 0.6);
}

bool WriteStandInMusic(const std::string& dataRoot, const std::vector<std::string>& extraVoices) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path bgm = fs::path(dataRoot) / "Bgm";
    const fs::path voice = fs::path(dataRoot) / "voice";
    fs::create_directories(bgm, ec);
    fs::create_directories(voice, ec);
    std::vector<uint8_t> ogg;
    for (int id = 0; id < 32; ++id) {
        std::vector<int16_t> pcm = StandInMusicPcm(id, 6.0);
        if (!EncodeOggVorbis(pcm.data(), pcm.size() / 2, kMusicChannels, kMusicRate, id + 1,
                             &ogg) ||
            !WriteKitFile(bgm / (std::string(kStandInMusicTracks[id]) + ".ogg"), ogg))
            return false;
    }
    // The built-in names come first and keep numbers 0 to 2; the extra voices start at 3.
    std::vector<std::string> voices(std::begin(kStandInVoiceNames), std::end(kStandInVoiceNames));
    voices.insert(voices.end(), extraVoices.begin(), extraVoices.end());
    for (size_t n = 0; n < voices.size(); ++n) {
        std::vector<int16_t> pcm = StandInVoicePcm(static_cast<int>(n), 2.0);
        if (!EncodeOggVorbis(pcm.data(), pcm.size() / 2, kMusicChannels, kMusicRate,
                             static_cast<int>(100 + n), &ogg) ||
            !WriteKitFile(voice / (voices[n] + ".ogg"), ogg))
            return false;
    }
    return true;
}

} // namespace datakit
