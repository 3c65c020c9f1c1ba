const BAD: char = 'ab';
const D: kairo::Date = date!(2024-13-01);
