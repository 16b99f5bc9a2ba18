// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// QRandomGenerator with a seed, as Qt makes it: a 32-bit Mersenne twister
// seeded through std::seed_seq, and bounded() scaling a 32-bit draw, so that
// a seed gives the numbers it gives on the desktop.

#include <random>

#include "shim/string.h"

class QRandomGenerator {
public:
    explicit QRandomGenerator(quint32 seed = 1)
        : FEngine(Seeded(seed))
    {
    }

    quint32 generate() { return quint32(FEngine()); }
    // A number from 0 up to, not including, highest.
    quint32 bounded(quint32 highest)
    {
        return quint32(quint64(generate()) * highest / (quint64(1) << 32));
    }

private:
    static std::mt19937 Seeded(quint32 seed)
    {
        std::seed_seq sequence { seed };
        return std::mt19937(sequence);
    }

    std::mt19937 FEngine;
};
