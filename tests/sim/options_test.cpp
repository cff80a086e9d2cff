/*
 * Checks that parseOptions turns a command line into sim::Options: the defaults when nothing is
 * given, every flag with its value, and a sim::UsageError for a flag without its value, a seed out
 * of range, flags that cannot go together or an unknown flag. attachName is checked alongside,
 * since it comes from either the build or the module path.
 */
#include "sim/scenario/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts a program name in front as argv[0], so each test lists only the arguments that parseOptions
// reads after it.
sim::Options parse(std::vector<const char*> args) {
    args.insert(args.begin(), "kestrane-sim");
    return sim::parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, DefaultsToThePlymouthBuildAndSeedOne) {
    const sim::Options options = parse({});
    EXPECT_EQ(options.build, "sandbox_plymouth");
    EXPECT_EQ(options.seed, 1u);
    EXPECT_FALSE(options.queries);
    EXPECT_TRUE(options.script.empty());
    // With no module given, the attach name is the build name itself.
    EXPECT_EQ(sim::attachName(options), "sandbox_plymouth");
}

TEST(Options, TakesEveryOption) {
    const sim::Options options = parse({"--module", "out/my_mission.so", "--script", "-",
                                        "--queries", "--dir", "work", "--seed", "4294967295",
                                        "--map", "out/map.svg"});
    EXPECT_EQ(options.modulePath, "out/my_mission.so");
    EXPECT_EQ(options.script, "-");
    EXPECT_TRUE(options.queries);
    EXPECT_EQ(options.directory, "work");
    // 4294967295 is accepted here, while 4294967296 is refused below, so the seed's top is exactly
    // this value.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.map, "out/map.svg");
    // The attach name drops the directory and the extension of the module path.
    EXPECT_EQ(sim::attachName(options), "my_mission");

    const sim::Options check =
        parse({"--check", "fl_file/waves.txt", "-h", "--advance", "100000", "--strict",
               "--defend", "3000"});
    EXPECT_EQ(check.check, "fl_file/waves.txt");
    EXPECT_TRUE(check.help);
    EXPECT_EQ(check.advance, 100000);
    EXPECT_EQ(check.defend, 3000);
    EXPECT_TRUE(check.strict);
}

TEST(Options, ConsoleGameAndExplanationsAreChosen) {
    // The console starts a game unless --no-init is given; explain stays unset until a flag names
    // it, and the last of --explain and --no-explain wins.
    EXPECT_TRUE(parse({}).consoleStartsGame);
    EXPECT_FALSE(parse({"--no-init"}).consoleStartsGame);
    EXPECT_FALSE(parse({}).explain.has_value());
    EXPECT_EQ(parse({"--explain"}).explain, true);
    EXPECT_EQ(parse({"--explain", "--no-explain"}).explain, false);
}

TEST(Options, RefusesWhatItCannotUse) {
    // Among the refused rows: --build together with --module, a build naming a parent directory,
    // --script together with --check, and --advance beside --script where beside --check it is
    // taken.
    const std::vector<std::vector<const char*>> bad = {
        {"--build"},
        {"--map"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--build", "sandbox_eden", "--module", "x.so"},
        {"--build", "../elsewhere"},
        {"--verbose"},
        {"--check"},
        {"--script", "a.kscn", "--check", "b.txt"},
        {"--check", "b.txt", "--advance", "-5"},
        {"--script", "a.kscn", "--advance", "5"},
        {"--defend", "off"},
    };
    for (const auto& args : bad) {
        // Streaming args[0] names the failing row by its first word.
        EXPECT_THROW(parse(args), sim::UsageError) << args[0];
    }
}

}  // namespace
