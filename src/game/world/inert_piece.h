#pragma once
// One warning line for a track piece placed without a part it needs (its animator, its
// curve, its volumes): the piece keeps still and acts on no car, and the race goes on.
#include <string>

#include "game/core/engine_names.h"

inline void ReportInertPiece(const Component& piece, const std::string& missing) {
    Log::Warning(TypeName(piece) + " \"" + piece.gameObject().name + "\" has no " + missing +
                 "; it stays inert.");
}
