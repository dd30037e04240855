// Test helpers for next-fire cases written as local times with their offsets from UTC.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace qv::crontest {

// "2026-03-29 03:00:00 +0200": a local time with its offset from UTC, as seconds since the epoch.
std::int64_t instant(const char* text);

struct Case {
    const char* expression;
    const char* after;
    const char* next;  // nullptr: never
};

// Checks each case's next firing with `zone` in force.
void expectNextFires(const char* zone, std::initializer_list<Case> cases);

}  // namespace qv::crontest
