#pragma once
// Every modal window of the program opens through the user-interface service, so batch runs
// and tests answer it without a person.

class QDialog;

// Shows the dialog modally unless the service answers for it; true when it was accepted.
bool ExecDialog(QDialog &dialog);
