#include "base/my_event.h"

const wxEventType wxEVT_CHECK_FOR_UPDATE = wxNewEventType();
const wxEventType wxEVT_SELECT_LANGUAGE = wxNewEventType();
