// Wall time of the core per expansion, on inputs built before the timed
// loop: every case through the entry point and through the C ABI, and the
// optimizer on compounds of growing size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>

#include "cases.h"
#include "kairo/format_description/public/optimizing.h"

namespace {

using kairo::bench::Case;
using kairo::bench::OptimizerCase;

template <void (*run)(const Case&)>
void expansion(benchmark::State& state, const Case* c) {
    for (auto _ : state) run(*c);
    if (c->description_bytes != 0)
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c->description_bytes));
}

// Each iteration needs a fresh tree, since the optimizer rewrites it in
// place; the copy is made with the clock stopped.
void optimizer(benchmark::State& state, const OptimizerCase* c) {
    const auto original = kairo::bench::compound_of_literals(c->count);
    for (auto _ : state) {
        state.PauseTiming();
        auto description = original;
        state.ResumeTiming();
        kairo::format_description::public_::optimize(description.inner);
        state.PauseTiming();
        { auto released = std::move(description); }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * c->count));
}

bool register_all() {
    for (const Case* c : kairo::bench::expansion_cases()) {
        if (std::string problem = kairo::bench::check(*c); !problem.empty()) {
            std::fprintf(stderr, "case %s %s\n", c->name.c_str(), problem.c_str());
            return false;
        }
        benchmark::RegisterBenchmark(("entry/" + c->name).c_str(), expansion<&kairo::bench::run_entry>, c);
        benchmark::RegisterBenchmark(("c_abi/" + c->name).c_str(), expansion<&kairo::bench::run_c_abi>, c);
    }
    for (const OptimizerCase& c : kairo::bench::optimizer_cases())
        benchmark::RegisterBenchmark(c.name.c_str(), optimizer, &c)->Unit(benchmark::kMillisecond);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !register_all()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
