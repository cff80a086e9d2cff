// A scenario that cannot go on: a bad line, or a module the simulator cannot work with.
#pragma once

#include <stdexcept>
#include <string>

namespace sim {

class ScenarioError : public std::runtime_error {
public:
    explicit ScenarioError(const std::string& message) : std::runtime_error(message) {}
};

// An exception that left the module: a fault of the module, not of the scenario.
class ModuleError : public ScenarioError {
public:
    using ScenarioError::ScenarioError;
};

}  // namespace sim
