format_description!(version = 2, "[hour][minute]")
