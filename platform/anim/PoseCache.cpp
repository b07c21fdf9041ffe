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
    for (size_t e = 0; e < entries_.size(); ++e) Index(static_cast<int>(e));
}

int PoseCache::Recyclable(uint64_t frame) const {
    int oldest = -1;
    for (size_t e = 0; e < entries_.size(); ++e) {
        const Entry& entry = *entries_[e];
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
    int slot = full ? Recyclable(frame) : -1;
    if (full && slot < 0) {
        ++stats_.refused;
        return nullptr;
    }
    const bool recycled = slot >= 0;
    if (recycled) {
        // The least recently used pose gives its place and its buffers.
        Entry& old = *entries_[static_cast<size_t>(slot)];
        stats_.bytes -= old.bytes;
        old.bytes = 0;
        ++stats_.evictions;
    } else {
        entries_.push_back(std::make_unique<Entry>());
        slot = static_cast<int>(entries_.size() - 1);
        stats_.entries = entries_.size();
    }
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

// Keeps the buffer when it fits without wasting more than half of it, else reallocates it to size.
template <class T>
void CopyTight(const std::vector<T>& from, std::vector<T>& to) {
    if (to.capacity() < from.size() || to.capacity() > from.size() + from.size() / 2) {
        std::vector<T> exact(from.begin(), from.end());
        to.swap(exact);
        return;
    }
    to.assign(from.begin(), from.end());
}

} // namespace

void PoseCache::Store(const SkeletonMesh& built, SkeletonMesh& place) {
    CopyTight(built.vertices, place.vertices);
    CopyTight(built.indices, place.indices);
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
}

} // namespace Engine
