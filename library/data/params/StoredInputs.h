#pragma once

class TLinkedParams;
class TParams;

// Binds a definition's stored parameters to a live query or procedure. described lists the
// live statement's parameters in their declared order (for a procedure also its outputs):
// one of unknown direction counts as an input, and each input takes the type and value of
// the stored parameter at its position, set on the live parameter of its name. Raises
// EListError when the stored list is too short.
void BindStoredInputs(const TParams &described, TParams &live, const TLinkedParams &stored);
