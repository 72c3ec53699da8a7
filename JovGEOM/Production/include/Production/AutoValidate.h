#pragma once

// View command 32949: switches the current selection between taking the first candidate under the
// pick point at once (one candidate) and proposing the number of candidates stored under
// "SELECTION"/"NBPROP". The first use after start switches automatic validation on; each use then
// inverts it, and the selection settings are saved.
void ToggleAutoValidate();
