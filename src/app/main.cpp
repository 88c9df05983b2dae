#include "app/transfer_app.h"

wxIMPLEMENT_APP(TransferApp);
