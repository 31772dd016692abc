/*
 * Passes once the program builds with the support header.
 */
#include "tests/support/engine_test.h"
TEST(Smoke, Builds) { SUCCEED(); }
