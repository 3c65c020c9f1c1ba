format_description!(br"[hour]
[minute]")
