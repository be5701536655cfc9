#include "zem420/tests/run_fixture.h"
