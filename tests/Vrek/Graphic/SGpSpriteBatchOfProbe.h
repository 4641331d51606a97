#pragma once
// What tests read of a sprite batch: its groups, one a texture, in first-use order.
#include "Vrek/Graphic/SGpSpriteBatch.h"

template <class Req, class Quad> class SGpSpriteBatchOfProbe {
public:
    using Batch = SGpSpriteBatchOf<Req, Quad>;
    explicit SGpSpriteBatchOfProbe(const Batch& batch) : m_batch(batch) {}
    const std::vector<typename Batch::Group>& GetGroups() const { return m_batch.m_groups; }

private:
    const Batch& m_batch;
};
