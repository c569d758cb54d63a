#pragma once

class CCancelToken;

// A descriptor that becomes readable once `token` is cancelled, for a wait on
// data to watch beside its own (-1 if none could be made).
int CancelDescriptor(const CCancelToken& token);
