// A suite whose commands run in a game folder of its own, the current folder from the suite's
// first test to the end of its last; each test starts with no host message of the one before.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/scratch_folder.h"
#include "tests/unit/command/host_messages.h"

class InGameFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_.emplace("kestrane-commands");
        folder_->enter();
    }
    static void TearDownTestSuite() { folder_.reset(); }
    void SetUp() override { takeHostMessages(); }

private:
    static inline std::optional<testing_support::ScratchFolder> folder_;
};
