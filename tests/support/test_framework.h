// What every test file includes, parsed once per test program (a
// precompiled header: the test framework alone was half of each test file's
// compile time).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
