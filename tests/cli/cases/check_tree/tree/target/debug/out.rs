const BUILT: kairo::Date = date!(2024-13-01);
