#include "game/data/PetInfo.h"
