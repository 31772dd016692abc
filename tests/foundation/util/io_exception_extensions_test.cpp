/*
 * Checks that running out of disk space or quota is told apart from other I/O failures, whether it
 * arrives as a raw code, a std::error_code or an IOError.
 */
#include "foundation/util/io_exception_extensions.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using Engine::IOError;
using Velmo::Utility::IOExceptionExtensions;

TEST(IOExceptionExtensionsTest, DiskFullCodesOfThisPlatform) {
  struct Case {
    int code;
    bool full;
  };
  // 39 and 112 are the disk-full codes elsewhere; here they are ENOTEMPTY and EHOSTDOWN.
  const Case cases[] = {{ENOSPC, true}, {EDQUOT, true}, {0x70000 | ENOSPC, true}, {EIO, false},
                        {39, false},    {112, false},   {0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IOExceptionExtensions::IsDiskFullCode(c.code), c.full) << c.code;
    // The generic category expects a bare errno, so the upper half is masked off: 0x70000 | ENOSPC
    // becomes ENOSPC.
    EXPECT_EQ(IOExceptionExtensions::IsDiskFull(std::error_code(c.code & 0xFFFF, std::generic_category())), c.full)
        << c.code;
  }
  EXPECT_TRUE(IOExceptionExtensions::IsDiskFull(IOError("Write", "/data/a.json", ENOSPC)));
  EXPECT_TRUE(IOExceptionExtensions::IsDiskFull(IOError("Write", "/data/a.json", EDQUOT)));
  EXPECT_FALSE(IOExceptionExtensions::IsDiskFull(IOError("Write", "/data/a.json", EIO)));
  // Built from a kind and a message, with no errno to go by, so it does not count as full.
  EXPECT_FALSE(IOExceptionExtensions::IsDiskFull(IOError(Engine::IOErrorKind::Other, "bad", "/data/a.json")));
}

}  // namespace
