// SPDX-License-Identifier: MIT
// A hash table of names that are kept elsewhere: each entry is a 32-bit number, such as where the
// name stands in a text, kept with 32 bits of the name's hash. So ten million keys of a settings
// file cost 128 MB of index beside the text instead of the gigabytes a node-based map of strings
// would take, a search looks at the text only for an entry whose hash bits are the name's, and the
// table grows without looking at the names again.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace stackle {

class NameTable {
 public:
  // The entry for which `matches(entry)` holds, where `hash` is the name's hash.
  template <typename Matches>
  std::optional<std::uint32_t> Find(std::uint64_t hash, Matches&& matches) const {
    const Slot& slot = slots_[SlotFor(Bits(hash), matches)];
    if (slot.entry == kEmpty) return std::nullopt;
    return slot.entry - 1;
  }

  // Makes room for `more` entries at once. Growing a step at a time holds the old slots beside
  // the new ones twice as many while they move over, which for a large table is the most memory
  // it ever takes.
  void Reserve(std::size_t more) {
    std::size_t size = slots_.size();
    while (!Fits(count_ + more, size)) size *= 2;
    if (size != slots_.size()) Rehash(size);
  }

  // Adds `entry` unless an entry that `matches` is there already: the first of equal names wins.
  template <typename Matches>
  void Add(std::uint32_t entry, std::uint64_t hash, Matches&& matches) {
    if (!Fits(count_ + 1, slots_.size())) Rehash(slots_.size() * 2);
    const std::uint32_t bits = Bits(hash);
    Slot& slot = slots_[SlotFor(bits, matches)];
    if (slot.entry != kEmpty) return;
    slot = {entry + 1, bits};
    ++count_;
  }

  template <typename Same>
  class InOrder;

 private:
  struct Slot {
    std::uint32_t entry;  // the entry + 1, or kEmpty
    std::uint32_t bits;   // of the hash, from Bits
  };
  static constexpr std::uint32_t kEmpty = 0;

  // The hash's bits kept: the high ones after a multiplication, which spread names that differ
  // only in their last letters over the whole table.
  static std::uint32_t Bits(std::uint64_t hash) {
    return static_cast<std::uint32_t>((hash * 0x9E3779B97F4A7C15u) >> 32);
  }

  // The slot of the entry that matches, or the empty slot where it would go. Probing starts at
  // the slot the hash's top bits number, so the table grows without looking at the names again.
  template <typename Matches>
  std::size_t SlotFor(std::uint32_t bits, Matches& matches) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = bits >> shift_;
    while (slots_[i].entry != kEmpty && (slots_[i].bits != bits || !matches(slots_[i].entry - 1))) i = (i + 1) & mask;
    return i;
  }

  // Filled to three quarters at most, so that a search ends at an empty slot after a few probes.
  static bool Fits(std::size_t entries, std::size_t slots) { return entries * 4 <= slots * 3; }

  void Rehash(std::size_t size) {
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size, Slot{kEmpty, 0}));
    shift_ = 32 - std::countr_zero(size);
    for (const Slot& slot : old) {
      if (slot.entry == kEmpty) continue;
      std::size_t i = slot.bits >> shift_;
      while (slots_[i].entry != kEmpty) i = (i + 1) & (size - 1);
      slots_[i] = slot;
    }
  }

  // Asks the memory for the slot where the search for `hash` starts.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[Bits(hash) >> shift_]); }

  std::vector<Slot> slots_ = std::vector<Slot>(16, Slot{kEmpty, 0});  // a power of two of them
  std::size_t count_ = 0;
  int shift_ = 28;  // 32 less the number of the hash's top bits that number a slot
};

// Adds the names a walk through a text finds, one after another, as Add would, and in the same
// order, but each some names after asking the memory for its slot: a large table lies far outside
// the cache, and waiting for each slot in turn is most of what adding costs, so the slots of
// several are kept on their way at once. `same(entry, other)` tells whether two entries name the
// same thing. Finish adds the last ones.
template <typename Same>
class NameTable::InOrder {
 public:
  InOrder(NameTable& table, Same same) : table_(table), same_(std::move(same)) {}

  void Add(std::uint32_t entry, std::uint64_t hash) {
    table_.Prefetch(hash);
    Pending& next = pending_[count_++ % kAhead];
    if (count_ > kAhead) AddNow(next);
    next = {entry, hash};
  }

  void Finish() {
    for (std::size_t i = count_ > kAhead ? count_ - kAhead : 0; i < count_; ++i) AddNow(pending_[i % kAhead]);
    count_ = 0;
  }

 private:
  static constexpr std::size_t kAhead = 16;
  struct Pending {
    std::uint32_t entry;
    std::uint64_t hash;
  };

  void AddNow(const Pending& p) {
    table_.Add(p.entry, p.hash, [this, &p](std::uint32_t other) { return same_(p.entry, other); });
  }

  NameTable& table_;
  Same same_;
  std::array<Pending, kAhead> pending_{};
  std::size_t count_ = 0;
};

}  // namespace stackle
