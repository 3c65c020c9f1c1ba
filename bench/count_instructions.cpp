// A driver for valgrind: runs one case N times inside `measured_run`, so
// that `callgrind --toggle-collect=measured_run` counts exactly those runs
// (total / N is the cost of one). One unmeasured run first takes the
// one-time costs (symbol binding, first allocations) out of the count.
//
//   count_instructions entry|c_abi|optimizer CASE N
//   count_instructions heap entry|c_abi CASE   peak heap of one expansion
//   count_instructions list                    the case names
//
// The heap mode counts through a replaced global operator new: the peak of
// live bytes during the expansion, above what was live before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "cases.h"
#include "kairo/format_description/public/optimizing.h"

namespace {

std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;
std::size_t allocations = 0;

// Each block carries its size in front, kept at the alignment new promises.
constexpr std::size_t header = alignof(std::max_align_t);

void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (block == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    live_bytes += size;
    ++allocations;
    if (live_bytes > peak_bytes) peak_bytes = live_bytes;
    return block + header;
}

void release(void* pointer) noexcept {
    if (pointer == nullptr) return;
    auto* block = static_cast<unsigned char*>(pointer) - header;
    live_bytes -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

using kairo::bench::Case;

using Run = void (*)(const Case&);

[[gnu::noinline]] void measured_run(Run run, const Case& c) { run(c); }

[[gnu::noinline]] void measured_optimize(kairo::format_description::public_::OwnedFormatItem& description) {
    kairo::format_description::public_::optimize(description);
}

Run road(std::string_view name) {
    if (name == "entry") return &kairo::bench::run_entry;
    if (name == "c_abi") return &kairo::bench::run_c_abi;
    return nullptr;
}

int usage() {
    std::fputs("usage: count_instructions entry|c_abi|optimizer CASE N\n"
               "       count_instructions heap entry|c_abi CASE\n"
               "       count_instructions list\n",
               stderr);
    return 2;
}

int list() {
    for (const Case* c : kairo::bench::expansion_cases()) std::printf("%s %zu\n", c->name.c_str(), c->description_bytes);
    for (const auto& c : kairo::bench::optimizer_cases()) std::printf("%s %zu\n", c.name.c_str(), c.count);
    return 0;
}

int expansions(Run run, const Case& c, long n) {
    if (std::string problem = kairo::bench::check(c); !problem.empty()) {
        std::fprintf(stderr, "case %s %s\n", c.name.c_str(), problem.c_str());
        return 1;
    }
    run(c);
    for (long i = 0; i < n; ++i) measured_run(run, c);
    return 0;
}

int optimizations(const kairo::bench::OptimizerCase& c, long n) {
    const auto original = kairo::bench::compound_of_literals(c.count);
    for (long i = 0; i < n; ++i) {
        auto description = original;
        measured_optimize(description);
    }
    return 0;
}

int heap(Run run, const Case& c) {
    run(c);
    const std::size_t before = live_bytes;
    const std::size_t allocations_before = allocations;
    peak_bytes = live_bytes;
    run(c);
    std::printf("peak_bytes %zu allocations %zu\n", peak_bytes - before, allocations - allocations_before);
    return 0;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "list") return list();
    if (argc != 4) return usage();
    const std::string_view mode = argv[1];
    if (mode == "heap") {
        const Run run = road(argv[2]);
        const Case* c = kairo::bench::find_case(argv[3]);
        return run == nullptr || c == nullptr ? usage() : heap(run, *c);
    }
    const long n = std::strtol(argv[3], nullptr, 10);
    if (mode == "optimizer") {
        const auto* c = kairo::bench::find_optimizer_case(argv[2]);
        return c == nullptr ? usage() : optimizations(*c, n);
    }
    const Run run = road(mode);
    const Case* c = kairo::bench::find_case(argv[2]);
    return run == nullptr || c == nullptr ? usage() : expansions(run, *c, n);
}
