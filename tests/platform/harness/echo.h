// The peer that shows what a started program is given.
#pragma once

#include "tests/platform/harness/peer.h"

inline const PeerRole kEcho(u"echo", [](const Texts& arguments) {
    for (const std::u16string& argument : arguments)
        Peer::Report(argument);
});
