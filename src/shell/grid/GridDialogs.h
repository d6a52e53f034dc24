#pragma once

namespace pelmora {

// Puts the find, block change and filter dialogs into every grid (TZRGrid::SetDialogs). Called once at
// start-up; each dialog is then made on the grid, translated with the grid's hook, shown modally
// and freed.
void InstallGridDialogs();

}  // namespace pelmora
