#pragma once
// One fuzz target: a function that takes any bytes, must never crash and checks what must hold
// for every input (a broken rule calls FuzzFailed). Built with clang's libFuzzer it is the
// fuzzer's entry point; in the normal build the replay program runs it over the stored corpus.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using FuzzFunction = void (*)(const uint8_t *data, size_t size);

[[noreturn]] inline void FuzzFailed(const char *rule)
{
    std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
    std::abort();
}

#ifdef ORVO_LIBFUZZER
#define ORVO_FUZZ_TARGET(name, function)                                                                               \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)                                            \
    {                                                                                                                  \
        function(data, size);                                                                                          \
        return 0;                                                                                                      \
    }
#else
bool RegisterFuzzTarget(const char *name, FuzzFunction function);
#define ORVO_FUZZ_TARGET(name, function) static const bool registered_##function = RegisterFuzzTarget(#name, function);
#endif
