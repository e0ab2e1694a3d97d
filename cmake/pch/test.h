// The common set plus the test framework, shared by every test executable.
#pragma once
#include "common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
