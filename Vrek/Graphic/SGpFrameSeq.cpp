/*
 * Keeps the current entry together with the start and end time of its segment. Init measures the
 * list and enters its first entry, Advance moves the time and steps segment by segment until one
 * holds it, and Seek turns a target time into such a step.
 */
#include "Vrek/Graphic/SGpFrameSeq.h"

void SGpFrameSeq::Enter(const SGpFrameEntry* entry, float start, float end) {
    m_entry = entry;
    m_frame = entry->frame;
    m_segStart = start;
    m_segEnd = end;
}

void SGpFrameSeq::Init(const SGpFrameEntry* list) {
    m_list = list;
    m_count = 0;
    m_total = 0.0f;
    for (const SGpFrameEntry* e = list; e->frame != 0; ++e) {
        ++m_count;
        m_total += e->duration;
    }
    Enter(list, 0.0f, list->duration);
    m_time = 0.0f;
    m_loop = 1;
    m_loops = 0;
}

void SGpFrameSeq::Advance(float dt) {
    if (m_count == 0) return;
    const SGpFrameEntry* last = m_list + (m_count - 1);
    const bool wraps = m_loop && m_total > 0.0f;
    m_time += dt;
    if (dt < 0.0f) {
        while (m_time < m_segStart) {
            if (m_entry == m_list) {
                if (!wraps) {
                    m_time = 0.0f;
                    Enter(m_list, 0.0f, m_list->duration);
                    return;
                }
                // Wrapping backward leaves m_loops as it is; only passing the end counts.
                m_time += m_total;
                Enter(last, m_total - last->duration, m_total);
            } else {
                const SGpFrameEntry* prev = m_entry - 1;
                Enter(prev, m_segStart - prev->duration, m_segStart);
            }
        }
        return;
    }
    // The end belongs to the next segment. With durations 2 and 3, time 2 is already in the second
    // entry, and time 6 wraps to 1 in the first and counts one loop.
    while (m_segEnd <= m_time) {
        const SGpFrameEntry* next = m_entry + 1;
        if (next->frame == 0) {
            if (!wraps) {
                m_time = m_total;
                Enter(last, m_total - last->duration, m_total);
                m_loops = 1;
                return;
            }
            m_time -= m_total;
            Enter(m_list, 0.0f, m_list->duration);
            ++m_loops;
        } else {
            Enter(next, m_segEnd, m_segEnd + next->duration);
        }
    }
}

void SGpFrameSeq::Seek(float t) {
    if (t < 0.0f) t = 0.0f;
    if (t > m_total) t = m_total;
    Advance(t - m_time);
}
