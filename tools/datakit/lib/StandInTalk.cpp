/*
 * Builds the talk scripts as opcode bytes and, while writing them, notes the faces, pages,
 * backgrounds and voices they name. The scripts are made once and shared. From those notes and the
 * casts that can play a script come the picture names, and the writer at the end turns scripts,
 * voices and pictures into files. Page lines can also be looked up again by picture name, which
 * works because names are formed and parsed by the same rule.
 */
#include "tools/datakit/lib/StandInTalk.h"

#include "Game/Core/EventScript.h"
#include "Game/Core/StageCode.h"
#include "tools/datakit/lib/KitFile.h"
#include "tools/datakit/lib/MesWriter.h"
#include "tools/datakit/lib/StandInMusic.h"
#include "tools/datakit/lib/StandInTalkLines.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <strings.h>

namespace {

namespace fs = std::filesystem;

// Writes a script and records what it names, for the pictures and voices.
class ScriptBuilder {
public:
    // Keeps a reference, so the script must outlive the builder; its name must be set before the
    // first Voice().
    explicit ScriptBuilder(StandInTalkScript& s) : m_s(s) {}
    ScriptBuilder& Op(TalkOpcode op) {
        m_w.Op(op);
        // Either opcode shows the background, so StandInTalkPicturesFor has to ask for its
        // picture.
        if (op == SC_BG_ON || op == SC_BG_FADEIN) m_s.background = true;
        return *this;
    }
    ScriptBuilder& Face(int32_t chara, int32_t expres) {
        m_w.Face(uint16_t(chara), uint16_t(expres));
        m_s.faces.emplace_back(chara, expres);
        return *this;
    }
    // A page of one or two lines, then its key wait.
    ScriptBuilder& Page(const std::string& first, const std::string& second = {}) {
        // The count and pageLines grow together, so page number p in a picture's name is also the
        // index of its lines. An empty first line still makes a page.
        ++m_s.pages;
        m_w.Text(first);
        m_s.pageLines.push_back({first});
        if (!second.empty()) {
            m_w.Text(second);
            m_s.pageLines.back().push_back(second);
        }
        m_w.Op(SC_KEY);
        return *this;
    }
    ScriptBuilder& Voice() {
        // The number is the count before this voice is added: a script's first voice ends in "_0",
        // its second in "_1".
        const std::string name = m_s.name + "_" + std::to_string(m_s.voices.size());
        m_w.Narration(name);
        m_s.voices.push_back(name);
        return *this;
    }
    ScriptBuilder& Wait(int32_t frames) {
        m_w.Wait(uint16_t(frames));
        return *this;
    }
    ScriptBuilder& WinSize(int32_t x, int32_t y) {
        m_w.WinSize(uint16_t(x), uint16_t(y));
        return *this;
    }
    ScriptBuilder& TalkChr(int32_t chr) {
        m_w.TalkChr(uint16_t(chr));
        return *this;
    }
    void End(TalkOpcode last = SC_END) {
        m_w.Op(last);
        // The stream closes with SC_END whatever `last` is. The bytes are taken only here, so
        // opcodes added after End() would not reach the script.
        if (last != SC_END) m_w.Op(SC_END);
        m_s.bytes = m_w.Bytes();
    }

private:
    StandInTalkScript& m_s;
    MesWriter m_w;
};

// Pair pictures and two-face rows the scripts open, by their first character.
int32_t PairExpres(const std::vector<int32_t>& chars) {
    // The exact pair is tested before the first character alone, or {0, 2} would get 19 instead of
    // 31. {0} and {0, 8} give 19, {2} and {2, 8} give 1, and {8} gives -1, for which Build leaves
    // the pair page out.
    if (chars.size() == 2 && chars[0] == 0 && chars[1] == 2) return 31; // vaza32
    if (chars[0] == 0) return 19;                                       // vaos32 with a familiar
    if (chars[0] == 2) return 1;                                        // zalgo01
    return -1;
}

// Builds one scene of one base. The number of pages depends on both: {0} setting out has two
// (opening and familiar), while {0, 2} in the prestart scene has six (opening, partner, familiar,
// pair, two, last), numbered 0 to 5.
StandInTalkScript Build(const std::string& base, const std::vector<int32_t>& chars, int32_t kind) {
    StandInTalkScript s;
    s.kind = kind;
    s.characters = chars;
    s.name = TalkScriptName(base.c_str(), kind, kStage1);
    static const StandInSceneLines kNoLines{};
    // With no lines found the scene keeps its pages and opcodes; `line` turns a null text into an
    // empty string, since std::string must not be built from null.
    const StandInSceneLines* found = StandInSceneLinesFor(chars, kind);
    const StandInSceneLines& lines = found ? *found : kNoLines;
    const auto line = [](const char* text) { return std::string(text ? text : ""); };
    ScriptBuilder b(s);
    const bool single = chars.size() == 1;
    b.Op(SC_FADE_OPEN).Op(SC_WINOPEN_BASE);
    if (kind == kTalkEnding) {
        // The epilogue blacks the screen out before the ending starts: the ending's picture
        // is up and its music starts as the screen fades in.
        if (single) b.Op(SC_BG_ON);
        b.Op(SC_BGM_START).Op(SC_FADEIN_ALL);
    }
    // Face numbers are one above character numbers: character 0 opens face 1.
    b.Face(chars[0] + 1, 1).Op(SC_WINDOWOPEN).WinSize(400, 96).Voice();
    b.Page(line(lines.opening[0]), line(lines.opening[1]));
    if (!single) b.Face(chars[1] + 1, 1).Page(line(lines.partner));
    if (chars[0] == 0) b.Face(kFaceFirstFamiliar, 1).Page(line(lines.familiar));
    if (kind == kTalkBossOpening || kind == kTalkBossClosing) {
        b.Face(kFaceFirstBoss, kind == kTalkBossOpening ? 2 : 1).TalkChr(kFaceFirstBoss);
        b.Page(line(lines.boss));
    }
    if (kind == kTalkPrestart) {
        // Every remaining opcode once.
        b.Op(SC_WAKUOPEN1).Op(SC_WAKUOPEN2);
        const int32_t pair = PairExpres(chars);
        if (pair >= 0) b.Face(kFacePair, pair).Page(line(lines.pair));
        b.Face(kFaceTwo, chars[0] == 0 ? 3 : 2).Page(line(lines.two));
        b.Op(SC_WAKUCLOSE).Op(SC_WINDOWOPEN).Op(SC_BG_FADEIN).Op(SC_BG_HALFON);
        b.Op(SC_BG_HALFOFF).Op(SC_BG_FADEOUT).Op(SC_FADEOUT_ALL).Op(SC_FADEIN_ALL);
        b.Op(SC_FADE_CLOSE);
        b.Op(SC_WINOPEN_CENTOR).Op(SC_WINCLOSE).Op(SC_BGM_START).Op(SC_BGM_END);
        b.Face(chars[0] + 1, 2).TalkChr(chars[0] + 1).Voice().Page(line(lines.last));
    }
    b.Wait(30).Op(SC_FACECLOSE).Op(SC_WINDOWCLOSE);
    if (kind == kTalkEnding) {
        // The music and the screen fade out together.
        b.Op(SC_BGM_END).Op(SC_FADEOUT_ALL);
        if (single) b.Op(SC_BG_OFF);
    }
    // The prestart scene ends in SC_BREAK, after which End() still adds SC_END.
    b.End(kind == kTalkPrestart ? SC_BREAK : SC_END);
    return s;
}

// The characters stay empty here, so StandInTalkCasts accepts this script by its kind instead of
// by a character mask.
StandInTalkScript BuildLesson() {
    StandInTalkScript s;
    s.kind = kTalkHowToPlay;
    s.name = TalkScriptName(nullptr, kTalkHowToPlay, kNoStage);
    ScriptBuilder b(s);
    b.Face(kFaceFirstFamiliar, 1).Op(SC_WINDOWOPEN).Voice();
    b.Page("how to play: move with the stick");
    b.Page("how to play: hold the shot button");
    b.Page("how to play: the special attack");
    b.Op(SC_FACECLOSE).Op(SC_WINDOWCLOSE).End();
    return s;
}

std::vector<StandInTalkScript> BuildAll() {
    std::vector<StandInTalkScript> all;
    // Each pair lists its lower number first; Build and PairExpres choose pages by chars[0], so
    // {2, 0} would lose the familiar's page.
    const std::vector<std::vector<int32_t>> bases = {{0}, {2}, {8}, {0, 2}, {0, 8}, {2, 8}};
    for (const auto& chars : bases) {
        uint32_t mask = 0;
        for (int32_t c : chars)
            mask |= 1u << c;
        // The mask has one bit per character: {0, 8} gives 1 + 256 = 257. The row found is used
        // directly as an index, so every base above needs a row in the table.
        const std::string base = TalkScriptTable()[FindTalkScriptRow(mask)].name;
        // Walks the kinds as plain integers, so the scene kinds must stay consecutive from
        // kTalkOpening to kTalkPrestart.
        for (int32_t kind = kTalkOpening; kind <= kTalkPrestart; ++kind)
            all.push_back(Build(base, chars, kind));
    }
    all.push_back(BuildLesson());
    return all;
}

// "\face\x" -> "face/x".
std::string ListName(const std::string& resource) {
    std::string out = resource.substr(resource[0] == '\\' ? 1 : 0);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<StandInTalkScript>& StandInTalkScripts() {
    static const std::vector<StandInTalkScript> scripts = BuildAll();
    return scripts;
}

// Tries every pairing of the two sides' choices, seven on each side, and keeps those whose
// character mask suits the script.
std::vector<TalkCast> StandInTalkCasts(const StandInTalkScript& script) {
    // Each side: nobody, or a playable character of either variant.
    std::vector<TalkSide> choices[2];
    for (int32_t s = 0; s < 2; ++s) {
        choices[s].push_back(TalkSide{});
        for (int32_t c : kStandInTalkCharacters)
            for (int32_t v = 0; v < 2; ++v)
                choices[s].push_back(TalkCast::Playing(c * 2 + s, c * 2 + v));
    }
    uint32_t wanted = 0;
    for (int32_t c : script.characters)
        wanted |= 1u << c;
    std::vector<TalkCast> casts;
    for (const TalkSide& a : choices[0])
        for (const TalkSide& b : choices[1]) {
            TalkCast cast;
            cast.sides[0] = a;
            cast.sides[1] = b;
            cast.kind = script.kind;
            const uint32_t mask = cast.CharacterMask();
            if (mask == 0) continue;
            // The masks must be equal, not merely overlap: a script for {0} is not given to a cast
            // of 0 and 2. The lesson takes any cast that has a character.
            if (script.kind != kTalkHowToPlay && mask != wanted) continue;
            casts.push_back(cast);
        }
    return casts;
}

// Names can repeat, as when a script opens the same face twice; StandInTalkPictures removes the
// repeats.
std::vector<std::string> StandInTalkPicturesFor(const StandInTalkScript& script,
                                                const TalkCast& cast) {
    std::vector<std::string> out;
    for (const auto& [chara, expres] : script.faces) {
        const TalkFacePictures f = cast.FacePictures(chara, expres);
        if (!f.first.empty()) out.push_back(f.first);
        if (!f.second.empty()) out.push_back(f.second);
    }
    for (int32_t p = 0; p < script.pages; ++p)
        out.push_back("\\dialog\\" + script.name + std::to_string(p));
    if (script.background) {
        const std::string bg = cast.BackgroundName();
        if (!bg.empty()) out.push_back(bg);
    }
    return out;
}

bool StandInTalkPageLines(const std::string& name, std::vector<std::string>* lines) {
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so a bare name is
    // taken whole.
    const std::string stem = name.substr(name.find_last_of("\\/") + 1);
    for (const StandInTalkScript& s : StandInTalkScripts()) {
        if (stem.size() <= s.name.size() ||
            ::strncasecmp(stem.c_str(), s.name.c_str(), s.name.size()) != 0)
            continue;
        const std::string page = stem.substr(s.name.size());
        // A mismatch moves on to the next script instead of failing, because one script's name may
        // be the beginning of another's. What follows the name must be all digits and a page the
        // script has: name + "2" gives its third page.
        if (page.find_first_not_of("0123456789") != std::string::npos) continue;
        const size_t p = size_t(std::atoi(page.c_str()));
        if (p >= s.pageLines.size()) continue;
        *lines = s.pageLines[p];
        return true;
    }
    return false;
}

std::vector<StandInTalkPicture> StandInTalkPictures() {
    std::set<std::string> seen;
    std::vector<StandInTalkPicture> out;
    for (const StandInTalkScript& s : StandInTalkScripts())
        for (const TalkCast& cast : StandInTalkCasts(s))
            for (const std::string& name : StandInTalkPicturesFor(s, cast)) {
                // Scripts and casts share many pictures; the first occurrence fixes the place in
                // the list.
                if (!seen.insert(name).second) continue;
                StandInTalkPicture p{name, 512, 512};
                // Sizes go by the name's prefix: pages are 512 x 128, ending backgrounds 1024 x
                // 2048, and other pictures keep 512 x 512.
                if (name.rfind("\\dialog\\", 0) == 0) p.height = 128;
                if (name.rfind("\\face\\ed_", 0) == 0) p.width = 1024, p.height = 2048;
                out.push_back(p);
            }
    return out;
}

// Stops at the first failure and leaves the files already written in place.
int32_t WriteStandInTalkScripts(const std::string& dataRoot) {
    const fs::path root = fs::path(dataRoot) / "Root";
    int32_t voiceNumber = 0;
    for (const StandInTalkScript& s : StandInTalkScripts()) {
        if (!WriteKitFile(root / "mes" / (s.name + ".mes"), s.bytes)) return -1;
        for (const std::string& voice : s.voices) {
            // The number runs on across scripts, so each voice gets its own. It is raised here,
            // before the encoder reads it: the first voice uses 3 for its sound and 1 for its
            // stream, the second 4 and 2.
            const std::vector<int16_t> pcm = datakit::StandInVoicePcm(3 + voiceNumber++, 1.0);
            std::vector<uint8_t> ogg;
            // The encoder is given the length per channel, hence the division of the sample count.
            if (!datakit::EncodeOggVorbis(pcm.data(), pcm.size() / datakit::kMusicChannels,
                                          datakit::kMusicChannels, datakit::kMusicRate, voiceNumber,
                                          &ogg) ||
                !WriteKitFile(root / "voice" / (voice + ".ogg"), ogg))
                return -1;
        }
    }
    for (const StandInTalkPicture& p : StandInTalkPictures())
        if (WriteStandInTextureList(dataRoot, ListName(p.name), {{p.width, p.height, false}}) < 0)
            return -1;
    return 0;
}
