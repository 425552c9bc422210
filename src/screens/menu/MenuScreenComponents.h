// Registers the template factories of the menu's screens (MainUI, ExitUI, LoadingUI,
// CommonClickUI) and of the interface pieces they use. Safe to call more than once.
#pragma once

void registerMenuScreenComponents();
