#pragma once
// The last or the first entry of a list that a test expects to hold one
// (the messages shown, the prompter's records): an empty list fails the test
// at the line that reads it, naming what was read, and gives an empty entry
// instead of reading past the end, so the test binary goes on.

#include <gtest/gtest.h>

#include <source_location>

namespace kalvora::test {

template <typename List>
typename List::value_type LastOf(const List& list, const char* what = "list",
                                 std::source_location at = std::source_location::current()) {
    if (list.empty()) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << "no entry in the " << what;
        return {};
    }
    return list.back();
}

template <typename List>
typename List::value_type FirstOf(const List& list, const char* what = "list",
                                  std::source_location at = std::source_location::current()) {
    if (list.empty()) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << "no entry in the " << what;
        return {};
    }
    return list.front();
}

}  // namespace kalvora::test
