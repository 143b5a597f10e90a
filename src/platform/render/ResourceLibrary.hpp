#pragma once
// The resource library moved to platform/resources/; this header forwards to it
// for code written against the old place and goes away next round.
#include "platform/resources/ResourceLibrary.hpp"
