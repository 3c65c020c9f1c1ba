format_description!(
    "[hour]\x80"
)
