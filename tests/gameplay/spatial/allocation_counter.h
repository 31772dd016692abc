#pragma once
// Counts the calls of the global operator new in this test program.
namespace Testing {

long AllocationCount();

}  // namespace Testing
