#pragma once
// The engine's handle table: values named by ids of slot index and generation.
//
// A slot's generation moves on each time its value is erased, so an id kept after its value
// went (even once the slot holds a new value) names nothing. Generation 0 never names a value;
// past the largest generation the count starts again at 1. Values live in fixed chunks: they
// stay where they are while the table grows, so pointers to them hold until they are erased.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// A plain id of a SlotMap, for tables whose handles keep their fields private.
struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const SlotId&) const = default;
};

/// A table of T named by Id, a struct with `std::uint32_t index` and `std::uint32_t generation`.
template <typename T, typename Id = SlotId>
class SlotMap {
public:
    /// `firstGeneration` is what a new slot's first id carries (a high one reaches the wrap soon).
    explicit SlotMap(std::uint32_t firstGeneration = 1) : firstGeneration(firstGeneration == 0 ? 1 : firstGeneration) {}
    SlotMap(const SlotMap&) = delete;
    SlotMap& operator=(const SlotMap&) = delete;

    /// The generation that follows `generation`: one more, and 1 after the largest.
    static constexpr std::uint32_t NextGeneration(std::uint32_t generation) { return generation == 0xFFFFFFFFu ? 1 : generation + 1; }

    /// Puts `value` into a slot (the latest freed one, else a new one) and returns its id.
    Id Insert(T value = T{}) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(states.size());
            if ((index >> kChunkShift) == chunks.size()) chunks.push_back(std::make_unique<T[]>(kChunkSize));
            states.push_back({firstGeneration, false});
        }
        ValueAt(index) = std::move(value);
        states[index].live = true;
        ++liveCount;
        return Make(index, states[index].generation);
    }

    /// The value `id` names, or nullptr when the id is none, stale or out of the table.
    T* Find(Id id) {
        if (id.index >= states.size()) return nullptr;
        const State s = states[id.index];
        return s.generation == id.generation && s.live ? &ValueAt(id.index) : nullptr;
    }
    const T* Find(Id id) const { return const_cast<SlotMap*>(this)->Find(id); }
    bool Contains(Id id) const { return Find(id) != nullptr; }

    /// Frees `id`'s slot; false when it names nothing. The old value is destroyed once the slot
    /// is free, so its destructors may use the table.
    bool Erase(Id id) {
        if (!Find(id)) return false;
        [[maybe_unused]] T old = std::exchange(ValueAt(id.index), T{});
        State& s = states[id.index];
        s.live = false;
        s.generation = NextGeneration(s.generation);
        --liveCount;
        freeSlots.push_back(id.index);
        return true;
    }

    /// The value in slot `index`, which must be in use (unchecked, for passes over known slots).
    T& operator[](std::uint32_t index) { return ValueAt(index); }
    const T& operator[](std::uint32_t index) const { return ValueAt(index); }
    /// The value in slot `index`, or nullptr when the slot is free or not made.
    T* At(std::uint32_t index) { return Live(index) ? &ValueAt(index) : nullptr; }
    const T* At(std::uint32_t index) const { return const_cast<SlotMap*>(this)->At(index); }
    /// The id of slot `index`'s value; none (generation 0) when the slot is free or not made.
    Id IdAt(std::uint32_t index) const { return Make(index, Live(index) ? states[index].generation : 0); }

    /// Slots made so far, in use or free.
    std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(states.size()); }
    /// Values in the table.
    std::size_t Size() const { return liveCount; }

    /// Calls f(id, value) for every value in slot order; values inserted meanwhile into new
    /// slots are visited too.
    template <typename F>
    void ForEach(F&& f) {
        for (std::uint32_t i = 0; i < states.size(); ++i)
            if (states[i].live) f(Make(i, states[i].generation), ValueAt(i));
    }
    template <typename F>
    void ForEach(F&& f) const {
        for (std::uint32_t i = 0; i < states.size(); ++i)
            if (states[i].live) f(Make(i, states[i].generation), static_cast<const T&>(ValueAt(i)));
    }

    /// Makes Insert take the free slots lowest first from now until the next Erase.
    void TakeLowestFirst() {
        std::sort(freeSlots.begin(), freeSlots.end(), [](std::uint32_t a, std::uint32_t b) { return a > b; });
    }

private:
    static constexpr std::uint32_t kChunkShift = 10;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;

    // The generations apart from the values, so a slot adds no padding to a value aligned to a
    // cache line.
    struct State {
        std::uint32_t generation;
        bool live;
    };

    static Id Make(std::uint32_t index, std::uint32_t generation) {
        Id id{};
        id.index = index;
        id.generation = generation;
        return id;
    }
    bool Live(std::uint32_t index) const { return index < states.size() && states[index].live; }
    T& ValueAt(std::uint32_t index) { return chunks[index >> kChunkShift][index & (kChunkSize - 1)]; }
    const T& ValueAt(std::uint32_t index) const { return chunks[index >> kChunkShift][index & (kChunkSize - 1)]; }

    std::vector<std::unique_ptr<T[]>> chunks;
    std::vector<State> states;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    std::uint32_t firstGeneration;
};

}  // namespace Engine
