// The queue's storage order and its console messages, read back from
// standard output.

#include "bounded_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "captured_output.h"

namespace {

// Sends standard output to a string for the length of each test.
class BoundedQueueTest : public ::testing::Test {
 protected:
  // What was written since the last call; each line must have been flushed
  // as soon as it ended.
  std::string written() { return captured_.written(); }

  // Inserts in the order given. Values beyond the fifth are still offered to the queue, and the
  // refusals they cause stay in the captured output.
  void insertAll(const std::vector<std::int32_t>& values) {
    for (const std::int32_t value : values) {
      queue_.insert(value);
    }
  }

  std::string listing() {
    // Drops whatever was captured earlier, so that the result holds only what print() writes. A
    // test that wants to check earlier messages must call written() before listing().
    written();
    queue_.print();
    return written();
  }

  BoundedQueue queue_;

 private:
  CapturedOutput captured_;
};

TEST_F(BoundedQueueTest, StartsEmptyAndListsNoElement) {
  EXPECT_TRUE(queue_.isEmpty());
  EXPECT_FALSE(queue_.isFull());
  EXPECT_EQ(listing(), "<nessun elemento in coda>\n");
}

TEST_F(BoundedQueueTest, FillsSilentlyUpToFive) {
  insertAll({3, 10, 8, 3});
  EXPECT_FALSE(queue_.isFull());
  // The fifth element is the one that turns isFull() true; with four it is still false.
  queue_.insert(1);
  EXPECT_TRUE(queue_.isFull());
  EXPECT_FALSE(queue_.isEmpty());
  EXPECT_EQ(written(), "");
}

TEST_F(BoundedQueueTest, RefusesInsertWhenFull) {
  insertAll({3, 10, 8, 3, 1});
  queue_.insert(4);
  // The value appears only in the message of a refused insert; the five accepted ones before it
  // wrote nothing.
  EXPECT_EQ(written(),
            "Inserimento elemento 4\n"
            "Coda piena. Operazione non possibile.\n");
  EXPECT_EQ(listing(), "3 10 8 3 1 \n");
  EXPECT_TRUE(queue_.isFull());
}

// The value 3 is held twice, first and fourth, so a queue that merged or sorted equal values would
// fail.
TEST_F(BoundedQueueTest, ExtractsInArrivalOrderKeepingEqualValues) {
  insertAll({3, 10, 8, 3, 1});
  std::vector<std::int32_t> extracted;
  while (!queue_.isEmpty()) {
    extracted.push_back(queue_.extract());
  }
  EXPECT_EQ(extracted, (std::vector<std::int32_t>{3, 10, 8, 3, 1}));
  EXPECT_EQ(written(), "");
  EXPECT_EQ(listing(), "<nessun elemento in coda>\n");
}

TEST_F(BoundedQueueTest, ListsEachElementFollowedByOneSpace) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> values;
    const char* line;
  };
  // The space follows the last element too, so a single 7 is listed as a 7, a space and the line
  // end.
  const Case cases[] = {
      {"one", {7}, "7 \n"},
      {"negative", {-7}, "-7 \n"},
      {"full", {3, 10, 8, 3, 1}, "3 10 8 3 1 \n"},
      {"extremes",
       {std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), 0},
       "-2147483648 2147483647 0 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A queue local to the loop starts each case empty; the fixture's own would carry elements
    // from one case to the next.
    BoundedQueue queue;
    for (const std::int32_t value : c.values) {
      queue.insert(value);
    }
    written();
    queue.print();
    EXPECT_EQ(written(), c.line);
  }
}

TEST_F(BoundedQueueTest, FlushesEachLineAsSoonAsItEnds) {
  // written() finds any line end that no flush followed at once.
  queue_.print();
  EXPECT_EQ(written(), "<nessun elemento in coda>\n");
  // Six values for five places: the first five go in silently and 4 is refused, which gives the
  // two refusal lines.
  insertAll({3, 10, 8, 3, 1, 4});
  queue_.print();
  EXPECT_EQ(written(),
            "Inserimento elemento 4\n"
            "Coda piena. Operazione non possibile.\n"
            "3 10 8 3 1 \n");
}

// The refusal depends on the queue being full, not on the value: zero, a negative, a value already
// held and both ends of the 32-bit range get the same two lines.
TEST_F(BoundedQueueTest, RefusesAnyValueInFullAndWritesItAsIs) {
  struct Case {
    std::int32_t value;
    const char* refusal;
  };
  const Case cases[] = {
      {-12,
       "Inserimento elemento -12\n"
       "Coda piena. Operazione non possibile.\n"},
      {0,
       "Inserimento elemento 0\n"
       "Coda piena. Operazione non possibile.\n"},
      {3,  // one of the values held
       "Inserimento elemento 3\n"
       "Coda piena. Operazione non possibile.\n"},
      {std::numeric_limits<std::int32_t>::min(),
       "Inserimento elemento -2147483648\n"
       "Coda piena. Operazione non possibile.\n"},
      {std::numeric_limits<std::int32_t>::max(),
       "Inserimento elemento 2147483647\n"
       "Coda piena. Operazione non possibile.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    BoundedQueue queue;
    for (const std::int32_t value : {3, 10, 8, 3, 1}) {
      queue.insert(value);
    }
    // Clears the output of the filling, so that the next comparison sees the refusal alone.
    written();
    queue.insert(c.value);
    EXPECT_EQ(written(), c.refusal);
    // The five elements stay as they were, and no more than five.
    EXPECT_TRUE(queue.isFull());
    queue.print();
    EXPECT_EQ(written(), "3 10 8 3 1 \n");
    std::vector<std::int32_t> extracted;
    // The count bounds the loop even if isEmpty() never turned true, and the isEmpty() check after
    // it shows that no sixth element was stored.
    for (int i = 0; i < 5 && !queue.isEmpty(); ++i) {
      extracted.push_back(queue.extract());
    }
    EXPECT_EQ(extracted, (std::vector<std::int32_t>{3, 10, 8, 3, 1}));
    EXPECT_TRUE(queue.isEmpty());
  }
}

// Taking out 3 leaves four elements, so 9 goes in without a message and is listed last, after
// those that were already waiting.
TEST_F(BoundedQueueTest, OneExtractionFromFullMakesRoomForOne) {
  insertAll({3, 10, 8, 3, 1});
  EXPECT_EQ(queue_.extract(), 3);
  EXPECT_FALSE(queue_.isFull());
  queue_.insert(9);
  EXPECT_EQ(written(), "");
  EXPECT_TRUE(queue_.isFull());
  EXPECT_EQ(listing(), "10 8 3 1 9 \n");
}

// Seven values pass through five places here, so places freed by extraction must be usable again,
// and the order must still hold after that.
TEST_F(BoundedQueueTest, AcceptsInsertsAgainOnceEmptied) {
  insertAll({3, 10, 8, 3, 1});
  while (!queue_.isEmpty()) {
    queue_.extract();
  }
  insertAll({42, 43});
  EXPECT_EQ(listing(), "42 43 \n");
  EXPECT_EQ(queue_.extract(), 42);
  EXPECT_EQ(queue_.extract(), 43);
  EXPECT_TRUE(queue_.isEmpty());
}

// Zero can also be a stored value, so the result alone does not show that the queue was empty;
// isEmpty() does. The 5 and the 6 inserted after extractions from an empty queue show that those
// left its order and count intact.
TEST_F(BoundedQueueTest, ExtractOnEmptyGivesZeroAndChangesNothing) {
  EXPECT_EQ(queue_.extract(), 0);
  EXPECT_TRUE(queue_.isEmpty());
  insertAll({5});
  EXPECT_EQ(queue_.extract(), 5);
  EXPECT_EQ(queue_.extract(), 0);
  EXPECT_TRUE(queue_.isEmpty());
  // Extracting from an empty queue writes no message, unlike inserting into a full one.
  EXPECT_EQ(written(), "");
  insertAll({6});
  EXPECT_EQ(listing(), "6 \n");
}

}  // namespace
