// The resource bounds of the core, measured and checked: time and memory
// linear in the size of a description, flat stack use however deep a
// description nests, and no growth over many invocations in one process.
// Prints one line per measurement; exits 1 when a bound does not hold.
//
//   bounds            every measurement
//
// Memory is the peak of live heap bytes during one expansion above what was
// live before it, counted by wrapping the C allocator. Stack is measured by
// painting: the expansion runs on a thread whose stack was filled with a
// pattern, and the deepest byte overwritten marks the use.
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cases.h"
#include "kairo/entry/lib.h"
#include "kairo/entry/wire.h"

// Live and peak bytes of the C heap, which operator new draws on too.
namespace heap {
std::size_t live = 0;
std::size_t peak = 0;
}  // namespace heap

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);

static void* counted(void* block) {
    if (block == nullptr) return block;
    heap::live += malloc_usable_size(block);
    heap::peak = std::max(heap::peak, heap::live);
    return block;
}

static void uncount(void* block) {
    if (block != nullptr) heap::live -= malloc_usable_size(block);
}

void* malloc(std::size_t size) { return counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return counted(__libc_calloc(count, size)); }
void* realloc(void* pointer, std::size_t size) {
    uncount(pointer);
    return counted(__libc_realloc(pointer, size));
}
void free(void* pointer) {
    uncount(pointer);
    __libc_free(pointer);
}
}

namespace {

using kairo::bench::Case;
using kairo::bench::InputToken;

bool all_held = true;

void check(bool held, const char* bound) {
    if (held) return;
    std::printf("BOUND NOT HELD: %s\n", bound);
    all_held = false;
}

std::unique_ptr<Case> description_case(std::string name, std::string literal) {
    return std::make_unique<Case>(std::move(name), KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION,
                                  std::vector<InputToken>{{kairo::TokenTree::Kind::Literal, std::move(literal)}});
}

// The first message a compile error carries, or "" for code.
std::string error_message(const kairo::Expansion& expansion) {
    if (expansion) return "";
    if (expansion.error().is_internal()) return "panic: " + expansion.error().message();
    return expansion.error().message();
}

// --- Linear time and memory ------------------------------------------------

long status_kib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return -1;
}

struct Cost {
    double milliseconds;
    std::size_t peak_bytes;
};

// The fastest of a few runs, and the peak heap above what was live before
// one run (it does not vary).
Cost measure(const Case& c) {
    Cost best{1e300, 0};
    for (int i = 0; i < 5; ++i) {
        const std::size_t before = heap::live;
        heap::peak = before;
        const auto start = std::chrono::steady_clock::now();
        kairo::bench::run_c_abi(c);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best.milliseconds = std::min(best.milliseconds, took.count());
        best.peak_bytes = heap::peak - before;
    }
    return best;
}

std::string generated_description(std::size_t bytes) {
    constexpr std::string_view pattern = "[year]-[month]-[day]T[hour]:[minute]:[second] ";
    std::string text;
    while (text.size() + pattern.size() <= bytes) text += pattern;
    text.append(bytes - text.size(), 'x');
    return text;
}

// A cooked string whose body is `bytes` of literal text, escapes included,
// so that the decoder works on every byte.
std::string literal_text(std::size_t bytes) {
    constexpr std::string_view pattern = "literal text \\t\\u{e9} ";
    std::string text;
    while (text.size() + pattern.size() <= bytes) text += pattern;
    text.append(bytes - text.size(), 'x');
    return text;
}

void linear_in_size(const char* what, std::string (*make)(std::size_t)) {
    constexpr std::size_t sizes[] = {64 * 1024, 256 * 1024, 1024 * 1024};
    double first_ms_per_mib = 0;
    double first_bytes_per_byte = 0;
    for (std::size_t size : sizes) {
        const std::unique_ptr<Case> c = description_case(what, "\"" + make(size) + "\"");
        check(kairo::bench::check(*c).empty(), "a generated description expands into code");
        const Cost cost = measure(*c);
        const double mib = static_cast<double>(size) / (1024 * 1024);
        const double bytes_per_byte = static_cast<double>(cost.peak_bytes) / static_cast<double>(size);
        std::printf(
            "linear %-12s %5zu KiB input: %8.2f ms (%6.1f ms/MiB), peak heap %9zu bytes (%5.2f per input byte)\n", what,
            size / 1024, cost.milliseconds, cost.milliseconds / mib, cost.peak_bytes, bytes_per_byte);
        if (first_ms_per_mib == 0) {
            first_ms_per_mib = cost.milliseconds / mib;
            first_bytes_per_byte = bytes_per_byte;
        } else {
            // Sixteen times the input may cost about sixteen times as much;
            // a quadratic road would cost 256 times.
            check(cost.milliseconds / mib < 3 * first_ms_per_mib, "time per input byte stays flat");
            check(bytes_per_byte < 1.5 * first_bytes_per_byte, "heap per input byte stays flat");
        }
    }
}

// --- Stack ------------------------------------------------------------------

constexpr unsigned char paint = 0xA5;

struct StackRun {
    std::size_t used;
    std::string message;
};

struct Job {
    const std::function<std::string()>* work;
    std::string message;
};

void* run_job(void* argument) {
    auto* job = static_cast<Job*>(argument);
    job->message = (*job->work)();
    return nullptr;
}

// Runs `work` on a thread with a painted stack of `size` bytes; the bytes
// still painted at the low end were never touched.
StackRun on_painted_stack(std::size_t size, const std::function<std::string()>& work) {
    void* stack = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) return {0, "mmap failed"};
    std::memset(stack, paint, size);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, size);
    Job job{&work, {}};
    pthread_t thread;
    pthread_create(&thread, &attributes, run_job, &job);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    const auto* bytes = static_cast<const unsigned char*>(stack);
    std::size_t untouched = 0;
    while (untouched < size && bytes[untouched] == paint) ++untouched;
    munmap(stack, size);
    return {size - untouched, job.message};
}

// `[optional [` nested `depth` times around `x`, closed.
std::string nested(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "[optional [";
    text += 'x';
    for (std::size_t i = 0; i < depth; ++i) text += "]]";
    return text;
}

// Brackets alone, `[` `depth` times: the lexer's depth, not the parser's.
std::string brackets(std::size_t depth) { return std::string(depth, '['); }

void flat_stack() {
    // A stack this small overflows long before 100,000 levels could be
    // held on it; the painted figure says how much was used.
    constexpr std::size_t stack_size = 256 * 1024;
    const std::function<std::string()> idle = [] { return std::string(); };
    const std::size_t baseline = on_painted_stack(stack_size, idle).used;
    std::printf("stack   baseline (thread start, nothing run): %zu bytes of %zu\n", baseline, stack_size);
    std::size_t use_past_limit = 0;
    for (auto [name, make] : {std::pair{"nested", &nested}, std::pair{"brackets", &brackets}}) {
        for (std::size_t depth : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{1'000},
                                  std::size_t{100'000}}) {
            for (const char* version : {"1", "3"}) {
                const Case c("nested", KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION,
                             {{kairo::TokenTree::Kind::Ident, "version"},
                              {kairo::TokenTree::Kind::Punct, "="},
                              {kairo::TokenTree::Kind::Literal, version},
                              {kairo::TokenTree::Kind::Punct, ","},
                              {kairo::TokenTree::Kind::Literal, "\"" + make(depth) + "\""}});
                const std::function<std::string()> work = [&c] {
                    return error_message(kairo::macros[c.macro_id].expand(c.stream));
                };
                const StackRun run = on_painted_stack(stack_size, work);
                std::printf("stack   %-8s depth %6zu v%s: %6zu bytes above baseline  %s\n", name, depth, version,
                            run.used - baseline, run.message.empty() ? "(code)" : run.message.c_str());
                if (std::string_view(name) == "nested" && depth > 64)
                    check(run.message == "format description is nested too deeply", "deep nesting is refused");
                // Past the nesting limit the use must not grow with the depth.
                if (depth == 65) use_past_limit = run.used;
                if (depth > 65) check(run.used <= use_past_limit, "stack use stays flat past the nesting limit");
            }
        }
    }
}

// --- No growth over many invocations ----------------------------------------

// Every macro, with the benchmark's valid inputs and two invalid ones.
std::vector<const Case*> invocation_mix() {
    static const std::unique_ptr<Case> errors[] = {
        description_case("fd_error", "\"[year repr:ful]\""),
        std::make_unique<Case>("date_error", KAIRO_WIRE_MACRO_DATE,
                               std::vector<InputToken>{{kairo::TokenTree::Kind::Literal, "2024"},
                                                       {kairo::TokenTree::Kind::Punct, "-"},
                                                       {kairo::TokenTree::Kind::Literal, "13"}}),
    };
    std::vector<const Case*> mix;
    for (const Case* c : kairo::bench::expansion_cases())
        if (c->description_bytes == 0) mix.push_back(c);
    for (const auto& c : errors) mix.push_back(c.get());
    return mix;
}

void no_growth() {
    const std::vector<const Case*> mix = invocation_mix();
    std::size_t invocations = 0;
    auto run = [&](std::size_t until) {
        while (invocations < until)
            for (const Case* c : mix) {
                kairo::bench::run_c_abi(*c);
                ++invocations;
            }
    };
    run(mix.size());  // one-time costs: first allocations, lazy statics
    std::vector<std::pair<std::size_t, std::size_t>> samples;
    samples.reserve(3);
    for (std::size_t until : {std::size_t{1'000}, std::size_t{10'000}, std::size_t{100'000}}) {
        run(until);
        samples.emplace_back(invocations, heap::live);  // before any output allocates
    }
    for (auto [count, heap] : samples)
        std::printf("growth  after %6zu invocations: heap in use %8zu bytes\n", count, heap);
    std::printf("growth  RSS %ld KiB, peak RSS %ld KiB\n", status_kib("VmRSS:"), status_kib("VmHWM:"));
    check(samples[1].second == samples[2].second && samples[0].second == samples[1].second,
          "no heap is left behind by an invocation");
}

}  // namespace

int main() {
    linear_in_size("description", &generated_description);
    linear_in_size("literal", &literal_text);
    flat_stack();
    no_growth();
    std::printf(all_held ? "every bound holds\n" : "a bound does not hold\n");
    return all_held ? 0 : 1;
}
