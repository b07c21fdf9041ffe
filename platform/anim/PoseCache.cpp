#include "platform/anim/PoseCache.h"

#include "platform/engine/Time.h"

#include <bit>
#include <cstring>

namespace Engine {
namespace {

constexpr uint64_t kPrime = 1099511628211ull;

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * kPrime; }
uint64_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
uint64_t Mix(uint64_t h, const glm::vec4& v) {
    return Mix(Mix(Mix(Mix(h, Bits(v.x)), Bits(v.y)), Bits(v.z)), Bits(v.w));
}
uint64_t Mix(uint64_t h, const glm::vec3& v) { return Mix(Mix(Mix(h, Bits(v.x)), Bits(v.y)), Bits(v.z)); }

} // namespace

uint64_t PoseKey::Hash() const {
    uint64_t h = 14695981039346656037ull;
    h = Mix(h, reinterpret_cast<uintptr_t>(data.get()));
    h = Mix(h, Bits(sample.rate));
    for (int i = 0; i < sample.count; ++i) {
        const PoseSample::Track& t = sample.tracks[i];
        h = Mix(h, static_cast<uint64_t>(t.index));
        h = Mix(h, reinterpret_cast<uintptr_t>(t.animation));
        h = Mix(h, static_cast<uint32_t>(t.frame));
    }
    h = Mix(h, Bits(material.grayscale));
    h = Mix(h, material.tint);
    h = Mix(h, material.flash);
    for (const ColorSwap& s : material.swaps) h = Mix(Mix(h, s.from), s.to);
    return h ^ (h >> 29);
}

PoseCache& PoseCache::Shared() {
    static PoseCache cache;
    return cache;
}

void PoseCache::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) Clear();
}

void PoseCache::SetBudget(size_t bytes) { budget_ = bytes; }

void PoseCache::ResetCounters() { stats_.hits = stats_.misses = stats_.evictions = stats_.refused = 0; }

void PoseCache::Clear() {
    entries_.clear();
    table_.clear();
    indexLists_.clear();
    vacant_.clear();
    stats_.indexLists = 0;
    filling_ = -1;
    ++generation_;
    stats_.bytes = 0;
    stats_.entries = 0;
}

int PoseCache::Find(const PoseKey& key, uint64_t hash) const {
    if (table_.empty()) return -1;
    const size_t mask = table_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const int32_t e = table_[i];
        if (e < 0) return -1;
        const Entry& entry = *entries_[static_cast<size_t>(e)];
        if (entry.hash == hash && entry.key.Matches(key)) return e;
    }
}

void PoseCache::Index(int entry) {
    const size_t mask = table_.size() - 1;
    for (size_t i = entries_[static_cast<size_t>(entry)]->hash & mask;; i = (i + 1) & mask) {
        if (table_[i] < 0) {
            table_[i] = entry;
            return;
        }
    }
}

void PoseCache::Reindex() {
    // At most half full, so probes stay short; grows with the entries, never shrinks.
    size_t size = table_.empty() ? 64 : table_.size();
    while (size < 2 * entries_.size()) size *= 2;
    table_.assign(size, -1);
    for (size_t e = 0; e < entries_.size(); ++e)
        if (entries_[e]->key.data) Index(static_cast<int>(e));
}

int PoseCache::Recyclable(uint64_t frame) const {
    int oldest = -1;
    for (size_t e = 0; e < entries_.size(); ++e) {
        const Entry& entry = *entries_[e];
        if (!entry.key.data) continue; // vacant
        if (oldest < 0 || entry.lastFrame < entries_[static_cast<size_t>(oldest)]->lastFrame)
            oldest = static_cast<int>(e);
    }
    if (oldest >= 0 && entries_[static_cast<size_t>(oldest)]->lastFrame + kKeepFrames > frame) return -1;
    return oldest;
}

SkeletonMesh* PoseCache::Acquire(const PoseKey& key, bool& fresh) {
    const uint64_t hash = key.Hash();
    // The cache's own frame clock follows the engine's frame number but never goes back (the
    // engine's count restarts with a new runtime), so ages stay true.
    if (const uint64_t now = Time::frameCount(); now != seenFrame_) {
        clock_ += now > seenFrame_ ? now - seenFrame_ : 1;
        seenFrame_ = now;
    }
    const uint64_t frame = clock_;
    if (const int e = Find(key, hash); e >= 0) {
        Entry& entry = *entries_[static_cast<size_t>(e)];
        entry.lastFrame = frame;
        ++stats_.hits;
        fresh = false;
        return &entry.mesh;
    }
    ++stats_.misses;
    fresh = true;
    const bool full = stats_.bytes >= budget_;
    int slot = -1;
    if (full) {
        slot = Recyclable(frame);
        if (slot < 0) {
            ++stats_.refused;
            return nullptr;
        }
        // The least recently used pose gives its place and its buffers.
        Entry& old = *entries_[static_cast<size_t>(slot)];
        stats_.bytes -= old.bytes;
        old.bytes = 0;
        Release(old.mesh);
        ++stats_.evictions;
    } else if (!vacant_.empty()) {
        slot = vacant_.back();
        vacant_.pop_back();
    } else {
        entries_.push_back(std::make_unique<Entry>());
        slot = static_cast<int>(entries_.size() - 1);
    }
    const bool recycled = full; // a vacant entry is out of the table already
    stats_.entries = entries_.size() - vacant_.size();
    Entry& entry = *entries_[static_cast<size_t>(slot)];
    entry.key.data = key.data;
    entry.key.sample = key.sample;
    entry.key.material = key.material; // copy assignment keeps the swap list's buffer
    entry.hash = hash;
    entry.lastFrame = frame;
    // A recycled slot moves in the table; a new one may need a larger table.
    if (recycled || table_.size() < 2 * entries_.size())
        Reindex();
    else
        Index(slot);
    filling_ = slot;
    return &entry.mesh;
}

namespace {

// Keeps the buffer when it fits without wasting more than half of it (nothing of it when
// `exact`), else reallocates it to size.
template <class T>
void CopyTight(const std::vector<T>& from, std::vector<T>& to, bool exact) {
    const size_t slack = exact ? 0 : from.size() / 2;
    if (to.capacity() < from.size() || to.capacity() > from.size() + slack) {
        std::vector<T> exact(from.begin(), from.end());
        to.swap(exact);
        return;
    }
    to.assign(from.begin(), from.end());
}

} // namespace

std::shared_ptr<const std::vector<uint32_t>> PoseCache::ShareIndices(const std::vector<uint32_t>& indices) {
    uint64_t h = 14695981039346656037ull;
    for (uint32_t i : indices) h = Mix(h, i);
    for (const IndexList& list : indexLists_)
        if (list.hash == h && *list.indices == indices) return list.indices;
    auto copy = std::make_shared<const std::vector<uint32_t>>(indices.begin(), indices.end());
    indexLists_.push_back({h, copy});
    stats_.indexLists = indexLists_.size();
    stats_.bytes += copy->capacity() * sizeof(uint32_t);
    return copy;
}

void PoseCache::Release(SkeletonMesh& mesh) {
    if (!mesh.sharedIndices) return;
    const std::vector<uint32_t>* held = mesh.sharedIndices.get();
    mesh.sharedIndices.reset();
    for (size_t i = 0; i < indexLists_.size(); ++i) {
        if (indexLists_[i].indices.get() != held) continue;
        if (indexLists_[i].indices.use_count() == 1) { // the list's last pose
            stats_.bytes -= held->capacity() * sizeof(uint32_t);
            indexLists_[i] = std::move(indexLists_.back());
            indexLists_.pop_back();
            stats_.indexLists = indexLists_.size();
        }
        return;
    }
}

void PoseCache::Store(const SkeletonMesh& built, SkeletonMesh& place) {
    // Over the budget, a recycled buffer carries no slack: a smaller pose in a larger pose's
    // buffer would let the cache creep past its budget one recycling at a time.
    CopyTight(built.vertices, place.vertices, stats_.bytes > budget_);
    std::shared_ptr<const std::vector<uint32_t>> indices = ShareIndices(built.indices); // before the old goes
    Release(place);
    place.indices = std::vector<uint32_t>();
    place.sharedIndices = std::move(indices);
    place.batches.resize(built.batches.size());
    for (size_t i = 0; i < built.batches.size(); ++i) place.batches[i] = built.batches[i]; // keeps string buffers
    place.boundsMin = built.boundsMin;
    place.boundsMax = built.boundsMax;
    place.version = built.version;
    if (filling_ < 0) return;
    Entry& entry = *entries_[static_cast<size_t>(filling_)];
    filling_ = -1;
    if (&entry.mesh != &place) return;
    stats_.bytes -= entry.bytes;
    entry.bytes = place.HeapBytes();
    stats_.bytes += entry.bytes;
    // A larger pose in a smaller one's place: give up old poses until the budget holds again.
    bool vacated = false;
    while (stats_.bytes > budget_) {
        const int old = Recyclable(clock_);
        if (old < 0) break;
        Vacate(old);
        vacated = true;
    }
    if (vacated) Reindex();
}

void PoseCache::Vacate(int index) {
    Entry& entry = *entries_[static_cast<size_t>(index)];
    stats_.bytes -= entry.bytes;
    entry.bytes = 0;
    Release(entry.mesh);
    entry.mesh.vertices = std::vector<SkeletonVertex>();
    entry.mesh.indices = std::vector<uint32_t>();
    entry.mesh.batches = std::vector<SkeletonBatch>();
    entry.mesh.version = NewSkeletonMeshVersion(); // a model still showing it notices
    entry.key.data.reset();
    vacant_.push_back(index);
    ++stats_.evictions;
    stats_.entries = entries_.size() - vacant_.size();
}

} // namespace Engine
