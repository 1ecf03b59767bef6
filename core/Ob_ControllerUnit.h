#pragma once
// Start and end of the message controller together with its trace settings:
// [DEBUG] MessageCtrlLog, BeepOnError, ShowTraceError and TraceLevel.

// Creates the settings, applies "-ALL," + [DEBUG] TraceLevel and creates the controller.
void InitMessageControllerUnit();
// Writes the active trace levels to [DEBUG] TraceLevel and frees the controller.
void FinalizeMessageControllerUnit();
