// The simulated devices follow the programmer's end of the cable: only the
// line a programmer really holds counts, and a program that did not close
// its port properly leaves nobody locked out.
#include "devices/port_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "shell/tests/link_checks.h"

namespace radiobench {
namespace {

int OpenPort(const PtyPair& pty) { return ::open(pty.programPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK); }

TEST(PortWatch, SecondProgramsAttemptIsNoNewUse) {
  PtyPair pty;
  PortWatch watch(pty);
  const int holder = OpenPort(pty);
  watch.Take();
  EXPECT_TRUE(watch.held());
  EXPECT_EQ(watch.uses(), 1);
  // Another program tries the port and is refused by the lock.
  ::close(OpenPort(pty));
  watch.Take();
  EXPECT_TRUE(watch.held());
  EXPECT_EQ(watch.uses(), 1);
  ::close(holder);
  watch.Take();
  EXPECT_FALSE(watch.held());
  ::close(OpenPort(pty));
  watch.Take();
  EXPECT_EQ(watch.uses(), 2);
}

TEST(PortWatch, ProgramKilledWithThePortExclusiveLocksNobodyOut) {
  PtyPair pty;
  PortWatch watch(pty);
  // What a program killed outright leaves: exclusive mode set, never cleared.
  const int killed = OpenPort(pty);
  ASSERT_EQ(::ioctl(killed, TIOCEXCL), 0);
  ::close(killed);
  watch.Take();
  EXPECT_TRUE(SecondOpenSucceeds(pty.programPath()));
}

}  // namespace
}  // namespace radiobench
