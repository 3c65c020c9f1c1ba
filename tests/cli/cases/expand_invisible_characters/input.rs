format_description!(version = 2, "a​b­c﻿de f ǵh")
