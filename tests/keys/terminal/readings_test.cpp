// The table of other readings: each row is whole bytes of one key that the
// decoder names otherwise, so that no row is a typing slip that no
// terminal's key could reach; and each row is found for its bytes, after
// Alt's Escapes too.

#include "readings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framing.h"
#include "key_names.h"
#include "terminal/value.h"

namespace keys {
namespace {

TEST(Readings, EachRowIsOneWholeKeyThatTheDecoderNamesOtherwise) {
  for (const Reading& reading : kReadings) {
    SCOPED_TRACE(testing::PrintToString(std::string(reading.bytes)));
    const std::vector<unsigned char> bytes(reading.bytes.begin(),
                                           reading.bytes.end());
    terminal::Key key;
    const terminal::Framing framing =
        terminal::frameKey(bytes.data(), bytes.size(), true, key);
    EXPECT_EQ(framing.outcome, terminal::Framing::kKey);
    EXPECT_EQ(framing.length, bytes.size());
    const terminal::Valued valued = terminal::valueOf(key);
    EXPECT_TRUE(valued.value.has_value()) << "no key press";
    bool found = false;
    for (const OtherName& other : otherNamesOf(bytes, key, valued)) {
      found = found || other.reading == &reading;
      EXPECT_NE(other.key, nameOf(bytes, key, valued));
    }
    EXPECT_TRUE(found) << "the row is not found for its own bytes";
    EXPECT_FALSE(reading.sentBy.empty());
    EXPECT_FALSE(reading.apart.empty());
  }
}

TEST(Readings, AreFoundAfterAltsEscapesWithMetaInAltsPlace) {
  const std::vector<unsigned char> bytes = {0x1b, 0x1b, 'O', 'S'};
  terminal::Key key;
  terminal::frameKey(bytes.data(), bytes.size(), true, key);
  const std::vector<const Reading*> found = readingsOf(bytes, key);
  ASSERT_EQ(found.size(), 2U);
  EXPECT_EQ(found[0]->key, "KP -");
  EXPECT_EQ(found[1], &kMetaReading);
  const std::vector<unsigned char> plain = {'x'};
  terminal::Key x;
  terminal::frameKey(plain.data(), plain.size(), true, x);
  EXPECT_TRUE(readingsOf(plain, x).empty());
}

}  // namespace
}  // namespace keys
