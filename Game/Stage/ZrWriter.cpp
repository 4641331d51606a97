/*
 * Serializes a ZrFile into the byte layout that ZakoRsc parses: magic, six counts, then the tagged
 * sections in the reader's fixed order. Nothing is validated, so limits and indices are up to the
 * caller.
 */
#include "Game/Stage/ZrWriter.h"

#include "Game/Stage/ZakoRsc.h"
#include "Platform/PlatBytes.h"

#include <initializer_list>

namespace {

void Words(std::vector<uint8_t>& out, std::initializer_list<int32_t> words) {
    for (int32_t w : words)
        plat::AppendLe32(out, static_cast<uint32_t>(w));
}

void Tag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

int32_t Count(size_t n) {
    return static_cast<int32_t>(n);
}

} // namespace

std::vector<uint8_t> WriteZr(const ZrFile& f) {
    std::vector<uint8_t> out;
    Words(out, {static_cast<int32_t>(ZakoRsc::kMagic), Count(f.tama.size()), Count(f.fire.size()),
                Count(f.move.size()), Count(f.zdef.size()), Count(f.groups.size()),
                Count(f.entries.size())});
    Tag(out, "TAMA");
    for (const ZrTama& t : f.tama)
        Words(out, {t.kind, t.direction, t.count, t.shotKind, t.speedMin, t.speedMax, t.arc,
                    t.volleys, t.turn, t.interval, t.jitter});
    Tag(out, "FIRE");
    for (const ZrFireList& list : f.fire) {
        // A record whose tama is -1 would read as the terminator and cut the list short.
        for (const ZrFire& r : list.records)
            Words(out, {r.time, r.muzzle, r.cycles, r.tama});
        Words(out, {list.repeatWait, 0, 0, -1});
    }
    Tag(out, "MOVE");
    // The words carry no length, so each command must have the exact count its opcode demands,
    // such as 4 for opcode 0; otherwise the reader loses its place.
    for (const std::vector<int32_t>& command : f.move)
        for (int32_t w : command)
            Words(out, {w});
    Tag(out, "ZDEF");
    // The literal 0 fills word 6, for which ZakoDef has no accessor, and keeps aimMode at word 7.
    for (const ZrDef& d : f.zdef)
        Words(out, {d.type, d.move, d.fire, d.score, d.hp, d.sizeClass, 0, d.aimMode, d.aimAngle,
                    d.aimDelay});
    Tag(out, "ZGRP");
    for (const std::vector<ZrSpawn>& group : f.groups) {
        for (const ZrSpawn& s : group)
            Words(out, {s.frame, s.zdef, s.x, s.y});
        Words(out, {-1, 0, 0, 0});
    }
    Tag(out, "ENTR");
    for (const std::vector<ZrStep>& list : f.entries) {
        for (const ZrStep& s : list)
            Words(out, {s.group, s.code});
        Words(out, {-1, -1});
    }
    return out;
}
