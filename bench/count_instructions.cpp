// A driver for valgrind: runs one case N times inside `measured_run`, so
// that `callgrind --toggle-collect=measured_run` counts exactly those runs
// (total / N is the cost of one). One unmeasured run first takes the
// one-time costs (symbol binding, first allocations) out of the count.
//
//   count_instructions entry|c_abi|optimizer CASE N
//   count_instructions heap entry|c_abi CASE   peak heap of one expansion
//   count_instructions list                    the case names
//
// The heap mode counts through replaced malloc and free: the peak of the
// bytes that the expansion's own blocks hold, and how many it allocates.
#include <malloc.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "cases.h"
#include "kairo/format_description/public/optimizing.h"

namespace {

bool counting = false;
std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;
std::size_t allocations = 0;

void count_allocation(void* block) noexcept {
    if (!counting || block == nullptr) return;
    live_bytes += malloc_usable_size(block);
    ++allocations;
    if (live_bytes > peak_bytes) peak_bytes = live_bytes;
}

void count_release(void* block) noexcept {
    if (counting && block != nullptr) live_bytes -= malloc_usable_size(block);
}

using kairo::bench::Case;

using Run = void (*)(const Case&);

[[gnu::noinline]] void measured_run(Run run, const Case& c) { run(c); }

[[gnu::noinline]] void measured_optimize(kairo::format_description::public_::OwnedFormatItem& description) {
    kairo::format_description::public_::optimize(description.inner);
}

Run road(std::string_view name) {
    if (name == "entry") return &kairo::bench::run_entry;
    if (name == "c_abi") return &kairo::bench::run_c_abi;
    return nullptr;
}

int usage() {
    std::fputs(
        "usage: count_instructions entry|c_abi|optimizer CASE N\n"
        "       count_instructions heap entry|c_abi CASE\n"
        "       count_instructions list\n",
        stderr);
    return 2;
}

int list() {
    for (const Case* c : kairo::bench::expansion_cases())
        std::printf("%s %zu\n", c->name.c_str(), c->description_bytes);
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
    counting = true;
    run(c);
    counting = false;
    std::printf("peak_bytes %zu allocations %zu\n", peak_bytes, allocations);
    return 0;
}

}  // namespace

// Every allocation goes through malloc (operator new included): these
// replace glibc's and count the blocks' usable sizes while `counting` is on.
// Blocks allocated before counting started are never released during it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    count_allocation(block);
    return block;
}
void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    count_allocation(block);
    return block;
}
void* realloc(void* block, std::size_t size) {
    count_release(block);
    void* moved = __libc_realloc(block, size);
    count_allocation(moved);
    return moved;
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    void* block = __libc_memalign(alignment, size);
    count_allocation(block);
    return block;
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    *out = __libc_memalign(alignment, size);
    count_allocation(*out);
    return *out == nullptr ? ENOMEM : 0;
}
void free(void* block) {
    count_release(block);
    __libc_free(block);
}
}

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
