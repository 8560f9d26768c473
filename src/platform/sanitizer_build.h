#pragma once
// KALVORA_NO_ADDRESS_LIMIT is defined in a build under a sanitizer that
// reserves terabytes of address space for its shadow memory: there a bound
// on the address space (RLIMIT_AS) would stop every process at its start,
// so the workbook reader runs without one.

#if defined(__SANITIZE_ADDRESS__)
#define KALVORA_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define KALVORA_NO_ADDRESS_LIMIT 1
#endif
#endif
