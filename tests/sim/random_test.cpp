/*
 * Tests the seeded HostGenerator, which seed() restarts, and RandSource, which hands out queued
 * values before any drawn from the generator, each taken modulo the range of its call. chooseDelay
 * is tested for its min, max and random modes and for which of them draw.
 */
#include "sim/game/random.h"

#include <gtest/gtest.h>

namespace {

TEST(HostGenerator, SeedOneGivesTheKnownSequence) {
    sim::HostGenerator generator(1);
    // The first ten values for seed 1, pinned so that any change to the generator shows.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(generator.next(), value);
}

TEST(HostGenerator, ReseedingStartsTheSequenceOver) {
    sim::HostGenerator generator(1);
    generator.next();
    generator.seed(1);
    EXPECT_EQ(generator.next(), 41);
}

TEST(RandSource, QueuedValuesComeFirstEachModuloItsCallsRange) {
    sim::HostGenerator generator(1);
    sim::RandSource rand;
    rand.enqueue(7);
    rand.enqueue(4294967295u);
    rand.enqueue(3);
    // Queued values are unsigned and reduced by the call's range: 7 mod 5 is 2 and 3 mod 100 is 3.
    EXPECT_EQ(rand.draw(5, generator), 2);
    EXPECT_EQ(rand.draw(10, generator), 5);  // 4294967295 mod 10
    EXPECT_EQ(rand.draw(100, generator), 3);
    EXPECT_EQ(rand.draw(100, generator), 41);  // queue empty: the generator, untouched so far
}

TEST(RandSource, RangeOfZeroOrLessAnswersZeroAndStillTakesAValue) {
    sim::HostGenerator generator(1);
    sim::RandSource rand;
    rand.enqueue(9);
    // A range of zero or less still uses up a value: here the queued 9 is dropped, so the queue is
    // empty afterwards.
    EXPECT_EQ(rand.draw(0, generator), 0);
    EXPECT_EQ(rand.queued(), 0u);
    EXPECT_EQ(rand.draw(-5, generator), 0);             // takes 41 from the generator
    // 18467 is below 100000, so the modulo leaves it whole and shows which generator value was
    // taken.
    EXPECT_EQ(rand.draw(100000, generator), 18467);     // so the next call gets the second value
}

TEST(ChooseDelay, MinAndMaxTakeTheBoundsAsGiven) {
    sim::HostGenerator generator(1);
    EXPECT_EQ(sim::chooseDelay(7900, 12000, sim::DelayMode::min, generator), 7900);
    EXPECT_EQ(sim::chooseDelay(7900, 12000, sim::DelayMode::max, generator), 12000);
    // Neither mode draws from the generator.
    EXPECT_EQ(generator.next(), 41);
}

// 2000 rounds make both ends of 5 to 8 show up; swapped bounds stay inside the same range, equal
// bounds give that one value, and the widest int span still gives no value below its lower bound.
TEST(ChooseDelay, RandomStaysWithinTheBoundsInEitherOrder) {
    sim::HostGenerator generator(1);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int delay = sim::chooseDelay(5, 8, sim::DelayMode::random, generator);
        ASSERT_GE(delay, 5);
        ASSERT_LE(delay, 8);
        sawLow = sawLow || delay == 5;
        sawHigh = sawHigh || delay == 8;
        const int reversed = sim::chooseDelay(8, 5, sim::DelayMode::random, generator);
        ASSERT_GE(reversed, 5);
        ASSERT_LE(reversed, 8);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(sim::chooseDelay(100, 100, sim::DelayMode::random, generator), 100);
    const int wide = sim::chooseDelay(0, 2147483647, sim::DelayMode::random, generator);
    EXPECT_GE(wide, 0);
}

}  // namespace
