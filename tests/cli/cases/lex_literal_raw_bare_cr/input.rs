format_description!(version = 2, r"[hour][minute]")
