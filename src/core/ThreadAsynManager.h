#pragma once
// ThreadAsynManager: the host on which plain classes (web requests, the share driver, window transitions)
// run their timed routines: ThreadAsynManager::inst()->StartRoutine(...). Reading inst() creates it.
#include "core/SingerMonoObject.h"

class ThreadAsynManager : public SingerMonoObject<ThreadAsynManager> {
public:
    void Init() {}
};
