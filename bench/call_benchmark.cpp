// What one call into an output routine costs on its own, the way the filter
// makes them: an indirect call through a table of routines held on the heap,
// with the two user words as the last arguments, into a routine that does
// nothing. A row makes about 700 such calls a task, each from a place of its
// own in the row's code; the same calls made from one place in a loop are
// timed beside them.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

using Routine = void (*)(uint16_t, uintptr_t, uintptr_t);

// Laid out as the filter's table: the routines, then the user words.
struct Routines {
    Routine slots[4];
    uintptr_t user1 = 0, user2 = 0;
};

[[gnu::noinline]] void Nothing(uint16_t, uintptr_t, uintptr_t) { benchmark::ClobberMemory(); }

struct Writer {
    Routines *routines;
};

// One call from each of sizeof...(Place) places in a row, through the slots
// in turn.
template <std::size_t... Place>
[[gnu::noinline]] void CallFromPlaces(Writer &writer, std::index_sequence<Place...>) {
    auto call = [&writer](std::size_t place) {
        Routines *r = writer.routines;
        r->slots[place % 4](static_cast<uint16_t>(place), r->user1, r->user2);
    };
    (call(Place), ...);
}

template <std::size_t Places>
void FromPlacesOfTheirOwn(benchmark::State &state) {
    auto routines = std::make_unique<Routines>();
    for (Routine &slot : routines->slots) slot = &Nothing;
    Writer writer{routines.get()};
    for (auto _ : state) CallFromPlaces(writer, std::make_index_sequence<Places>());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Places));
}

void FromOnePlace(benchmark::State &state) {
    auto routines = std::make_unique<Routines>();
    for (Routine &slot : routines->slots) slot = &Nothing;
    Writer writer{routines.get()};
    for (auto _ : state) {
        for (std::size_t i = 0; i < 400; ++i) {
            Routines *r = writer.routines;
            r->slots[i % 4](static_cast<uint16_t>(i), r->user1, r->user2);
        }
    }
    state.SetItemsProcessed(state.iterations() * 400);
}

BENCHMARK(FromPlacesOfTheirOwn<25>);
BENCHMARK(FromPlacesOfTheirOwn<400>);
BENCHMARK(FromOnePlace);

}  // namespace

BENCHMARK_MAIN();
